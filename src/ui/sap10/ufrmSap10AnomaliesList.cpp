#include "ufrmSap10AnomaliesList.h"

#include "uAnomaliesSingle.h"
#include "uContainment.h"

#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int SectionRole = Qt::UserRole;
constexpr int PositionRole = Qt::UserRole + 1; // position of the finding in its section

const QString FindingIndent = QStringLiteral("   ");

// Section rows in bold; every row's text 2 pixels in from the left, at its top.
class TAnomalyRowDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
    const QString text = index.data(Qt::DisplayRole).toString();
    QFont font = option.font;
    if (!text.startsWith(FindingIndent))
      font.setBold(true);
    painter->setFont(font);
    painter->setPen(selected ? option.palette.highlightedText().color()
                             : option.palette.text().color());
    painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
    painter->restore();
  }
};

QPointer<TAnomaliesListForm> &Instance() {
  static QPointer<TAnomaliesListForm> form;
  return form;
}

} // namespace

bool AnomalySectionPassesFilter(TAnomalySectionType Section, TAnomaliesListFilter Filter) {
  switch (Filter) {
  case altAll:
    return Section >= id_DwellingInfoDlg && Section <= id_Assessment;
  case altProjectInf:
    return Section == id_DwellingInfoDlg;
  case altEdit:
    return Section >= id_DlgDimensions && Section <= id_DlgAltTechnologies;
  case altAssessment:
    return Section == id_Assessment;
  }
  return false;
}

TAnomaliesListForm::TAnomaliesListForm(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("AnomaliesListForm"));
  setWindowTitle(QStringLiteral("Missing data & anomalies"));
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  AnomsLB = new QListWidget(this);
  AnomsLB->setObjectName(QStringLiteral("AnomsLB"));
  AnomsLB->setUniformItemSizes(true);
  AnomsLB->setItemDelegate(new TAnomalyRowDelegate(AnomsLB));
  layout->addWidget(AnomsLB);
  // Room for ten findings under two section names, and for a horizontal scroll bar.
  const int rows = 12;
  const int row = AnomsLB->fontMetrics().height() + 4;
  const int frame = 2 * AnomsLB->frameWidth();
  resize(380, rows * row + frame + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
  ConnectContained(AnomsLB, &QListWidget::itemDoubleClicked, this,
                   &TAnomaliesListForm::AnomsLBDblClick);
}

TAnomaliesListForm::~TAnomaliesListForm() {
  if (FAnomaliesSingle)
    FAnomaliesSingle->Free();
}

void TAnomaliesListForm::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  Contain(QStringLiteral("AnomaliesListForm.FormShow"), [this] {
    if (!FAnomaliesSingle)
      FAnomaliesSingle = TSingleton::Create<TAnomaliesSingle>();
    UpdateList(altAll, nullptr);
  });
}

void TAnomaliesListForm::UpdateList(TAnomaliesListFilter ListFilter, QWidget *Caller) {
  QWidget *callerWindow = Caller ? Caller->window() : nullptr;
  const bool wasVisible = isVisible();
  // Owned by the (possibly modal) caller while it shows the list, so the list takes clicks.
  // Reparenting hides a window: it is shown again before the list is built.
  if (callerWindow && parentWidget() != callerWindow) {
    setParent(callerWindow, windowFlags());
    if (wasVisible)
      show();
  }
  AnomsLB->clear();
  if (!FAnomaliesSingle)
    FAnomaliesSingle = TSingleton::Create<TAnomaliesSingle>();
  for (int s = id_DwellingInfoDlg; s <= id_Assessment; ++s) {
    const auto section = TAnomalySectionType(s);
    if (AnomalySectionPassesFilter(section, ListFilter) &&
        FAnomaliesSingle->GetSectionCount(section) > 0)
      AddSectionToList(section);
  }
  if (AnomsLB->count() == 0) {
    hide();
    return;
  }
  // Beside the caller as it comes up, and after it again while nobody moved it from there; a
  // window the user has moved stays where it was put.
  if (callerWindow && (!wasVisible || FPlacedBeside != callerWindow || pos() == FPlacedAt)) {
    PlaceBeside(callerWindow);
    FPlacedBeside = callerWindow;
  }
}

void TAnomaliesListForm::PlaceBeside(QWidget *Caller) {
  if (!Caller)
    return;
  const QRect caller = Caller->window()->frameGeometry();
  const QSize size = frameGeometry().size();
  const int left = caller.left() - size.width() - 20;
  const int right = caller.right() + 1 + 20;
  QScreen *screen = Caller->window()->screen();
  const QRect room = screen ? screen->availableGeometry() : QRect();
  if (room.isEmpty()) {
    MoveFrameTo(left, caller.top());
    return;
  }
  // Without room on either side it goes over the caller's right-hand edge: the pages keep the
  // fields the findings are about to the left.
  int x = left;
  if (left < room.left())
    x = std::min(right, room.right() - size.width() + 1);
  const int y =
      std::clamp(caller.top(), room.top(), std::max(room.top(), room.bottom() - size.height() + 1));
  MoveFrameTo(x, y);
}

void TAnomaliesListForm::MoveFrameTo(int X, int Y) {
  // The frame's corner goes to (X, Y); the frame is known only once the window is up.
  move(QPoint(X, Y) + (pos() - frameGeometry().topLeft()));
  FPlacedAt = pos();
}

void TAnomaliesListForm::AddSectionToList(TAnomalySectionType Section) {
  TAnomalySection *section = FAnomaliesSingle->GetAnomolySection(Section);
  auto *head = new QListWidgetItem(section->SectionName());
  head->setData(SectionRole, int(Section));
  AnomsLB->addItem(head);
  const TAnomalyItems &items = section->Anomalies();
  for (int i = 0; i < int(items.size()); ++i) {
    auto *row = new QListWidgetItem(FindingIndent + items[std::size_t(i)]->Title());
    row->setData(SectionRole, int(Section));
    row->setData(PositionRole, i);
    AnomsLB->addItem(row);
  }
}

void TAnomaliesListForm::DetachFrom(QWidget *Caller) {
  if (!Caller)
    return;
  QWidget *callerWindow = Caller->window();
  if (parentWidget() == callerWindow) {
    hide();
    setParent(nullptr, windowFlags());
  }
  if (FPlacedBeside == callerWindow)
    FPlacedBeside = nullptr;
}

void TAnomaliesListForm::AnomsLBDblClick() {
  const QListWidgetItem *row = AnomsLB->currentItem();
  if (!row || !FAnomaliesSingle || !row->data(PositionRole).isValid())
    return;
  const auto sectionType = TAnomalySectionType(row->data(SectionRole).toInt());
  const int position = row->data(PositionRole).toInt();
  // The findings may have been rebuilt since the list was: send only the finding still shown.
  TAnomalySection *section = FAnomaliesSingle->GetAnomolySection(sectionType);
  const TAnomalyItems &items = section->Anomalies();
  if (position < 0 || position >= int(items.size()))
    return;
  TAnomalyItem *item = items[std::size_t(position)].get();
  if (FindingIndent + item->Title() != row->text())
    return;
  TMessageManager::DefaultManager().SendMessage(TAnomalyClickedMessage(item));
}

TAnomaliesListForm *AnomaliesListForm() {
  QPointer<TAnomaliesListForm> &form = Instance();
  if (!form)
    form = new TAnomaliesListForm(nullptr);
  return form.data();
}

TAnomaliesListForm *ExistingAnomaliesListForm() {
  return Instance().data();
}

void FreeAnomaliesListForm() {
  delete Instance().data();
  Instance() = nullptr;
}
