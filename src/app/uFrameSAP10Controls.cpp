/*
 * Builds the dwelling panel of section buttons with status lights, report buttons and a row of
 * results, and keeps it current from two bus messages. One message makes the lights read their
 * state from the anomalies singleton; the other follows a calculation and drives the status text,
 * the values and the report buttons. Button states pass through SetRule, which joins a rule with a
 * mark for buttons still waiting to be connected. FCalcResults holds the XML of a successful
 * calculation and is emptied at the start of each calculation message.
 */
#include "uFrameSAP10Controls.h"

#include "SAP_10_Data.h"
#include "uAnomaliesSingle.h"
#include "uBuilding.h"
#include "uCalcItem.h"
#include "uContainment.h"
#include "uHelpFiles.h"
#include "uMessages.h"
#include "ufrmPredictiveEnergyAssessmentReport.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// The editor's page buttons with their lights' sections (page = section - 2).
struct TPageButton {
  const char *Name;
  const char *Caption;
};
// The position is the page number given to OnOpenEditWorksheet, so the order matters. Entry 0,
// sbDimensions, belongs to section 2 and LED02; entry 9, sbRenewables, to section 11 and LED11.
constexpr TPageButton PageButtons[10] = {
    {"sbDimensions", "Overall Dwelling Dimensions"},
    {"sbRoofWallFloor", "Roofs, Walls and Floors"},
    {"sbOpeningTypes", "Opening types"},
    {"sbOpenings", "Doors, Windows and Rooflights"},
    {"sbVentilation", "Ventilation Rate"},
    {"sbPrimaryHeating", "Main Space-heating"},
    {"sbSecondaryHeating", "Secondary Space-heating"},
    {"sbWaterHeating", "Water Heating"},
    {"sbRenewableHWS", "Renewable HWS"},
    {"sbRenewables", "Photovoltaic and alternative technologies"},
};

// The results in display order; each pair is target then dwelling value.
constexpr const char *ResultNames[TframeSAP10Controls::ResultCount] = {
    "TER", "DER", "TDER", "DDER", "TPER", "DPER", "TFEE", "DFEE", "ISHD", "DSHD"};

const QString RedStyle = QStringLiteral("color: red;");
const QString GreenStyle = QStringLiteral("color: green;");

// The circle is 13 wide and starts at 1.5, which leaves 1.5 free on both sides of the 16 pixels,
// so its outline is not cut off.
QPixmap LedPicture(const QColor &Colour) {
  QPixmap p(16, 16);
  p.fill(Qt::transparent);
  QPainter painter(&p);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Colour.darker(160), 1));
  painter.setBrush(Colour);
  painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
  return p;
}

// The pictures are made on the first call and kept, because a QPixmap needs a running GUI
// application; at namespace scope they would be built too early. The returned reference stays
// valid afterwards.
const QPixmap &StatusPicture(int Status) {
  static const QPixmap red = LedPicture(QColor(220, 30, 30));
  static const QPixmap orange = LedPicture(QColor(255, 150, 0));
  static const QPixmap green = LedPicture(QColor(30, 170, 60));
  static const QPixmap grey = LedPicture(QColor(180, 180, 180));
  // 0 is red, 1 orange and 2 green; other values, including the -1 a new light is drawn with, are
  // grey.
  switch (Status) {
  case 0:
    return red;
  case 1:
    return orange;
  case 2:
    return green;
  default:
    return grey;
  }
}

// The indexes follow ResultNames, so a change of order there must be made here too. The default
// stands for index 9.
QString ResultText(const TCalcItem &Item, int Index) {
  switch (Index) {
  case 0:
    return Item.TER();
  case 1:
    return Item.DER();
  case 2:
    return Item.TDER();
  case 3:
    return Item.DDER();
  case 4:
    return Item.TPER();
  case 5:
    return Item.DPER();
  case 6:
    return Item.TFEE();
  case 7:
    return Item.DFEE();
  case 8:
    return Item.ISHD();
  default:
    return Item.DSHD();
  }
}

} // namespace

TLedImage::TLedImage(const QString &Name, int Section, QWidget *Parent)
    : QLabel(Parent), FSection(Section) {
  setObjectName(Name);
  setFixedSize(18, 18);
  setAlignment(Qt::AlignCenter);
  setPixmap(StatusPicture(-1));
}

void TLedImage::SetStatus(int Status) {
  FStatus = Status;
  setPixmap(StatusPicture(Status));
}

// Runs inside Contain because OnClick can throw, as OpenEditSpeedBtnClick does without a callback,
// and Qt does not support exceptions that leave an event handler.
void TLedImage::mouseReleaseEvent(QMouseEvent *Event) {
  Contain(objectName(), [&] {
    QLabel::mouseReleaseEvent(Event);
    if (Event->button() == Qt::LeftButton && OnClick)
      OnClick();
  });
}

// The controls are built before anything uses them, and the subscriptions come last so that a
// message cannot arrive at a half-built frame.
TframeSAP10Controls::TframeSAP10Controls(QWidget *Parent)
    : QFrame(Parent), FCalcItem(std::make_unique<TCalcItem>()) {
  setObjectName(QStringLiteral("frameSAP10Controls"));
  FAnomaliesSingle = TSingleton::Create<TAnomaliesSingle>();
  BuildControls();
  ConnectEpcButtons();
  ShowEpcRequestHint();
  HideResults();
  auto &bus = TMessageManager::DefaultManager();
  FMessageId = bus.SubscribeToMessage<TAnomaliesUpDatedMessage>(
      [this](const TAnomaliesUpDatedMessage &) { AnomaliesChangeListener(); });
  FCalcMessageID = bus.SubscribeToMessage<TCalculateMessage>(
      [this](const TCalculateMessage &m) { CalculateUpdateMessageListener(m); });
}

// The handlers capture this and use the anomalies singleton, so both subscriptions end before the
// singleton obtained in the constructor is released.
TframeSAP10Controls::~TframeSAP10Controls() {
  auto &bus = TMessageManager::DefaultManager();
  bus.Unsubscribe<TAnomaliesUpDatedMessage>(FMessageId);
  bus.Unsubscribe<TCalculateMessage>(FCalcMessageID);
  if (FAnomaliesSingle)
    FAnomaliesSingle->Free();
}

void TframeSAP10Controls::BuildControls() {
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(8, 8, 8, 8);

  // Title row: back and save, the heading, the dwelling and its SAP version.
  auto *title = new QHBoxLayout();
  sbBackToProject = new QToolButton(this);
  sbBackToProject->setObjectName(QStringLiteral("sbBackToProject"));
  sbBackToProject->setText(QStringLiteral("Back to project"));
  sbSave = new QToolButton(this);
  sbSave->setObjectName(QStringLiteral("sbSave"));
  sbSave->setText(QStringLiteral("Save"));
  Label1 = new QLabel(QStringLiteral("Conservation of Fuel & Power in Dwellings  - SAP 10"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont heading = Label1->font();
  heading.setPointSize(heading.pointSize() + 4);
  heading.setBold(true);
  Label1->setFont(heading);
  lblDwellingName = new QLabel(QStringLiteral("New"), this);
  lblDwellingName->setObjectName(QStringLiteral("lblDwellingName"));
  QFont nameFont = lblDwellingName->font();
  nameFont.setPointSize(nameFont.pointSize() + 2);
  nameFont.setBold(true);
  lblDwellingName->setFont(nameFont);
  pnlSAPVersion = new QLabel(this);
  pnlSAPVersion->setObjectName(QStringLiteral("pnlSAPVersion"));
  pnlSAPVersion->setStyleSheet(QStringLiteral("padding: 2px 8px; border: 1px solid #999;"));
  title->addWidget(sbBackToProject);
  title->addWidget(sbSave);
  title->addSpacing(12);
  title->addWidget(Label1);
  title->addStretch(1);
  title->addWidget(lblDwellingName);
  title->addWidget(pnlSAPVersion);
  outer->addLayout(title);

  auto *body = new QHBoxLayout();
  // Speed bar: a light and a button per section.
  auto *bar = new QGroupBox(QStringLiteral("Dwelling data"), this);
  bar->setObjectName(QStringLiteral("SpeedBar"));
  auto *grid = new QGridLayout(bar);
  grid->setVerticalSpacing(2);
  // The row is the place on screen, while FLeds is indexed by section number, which is how Led and
  // AnomaliesChangeListener find the light.
  auto addRow = [&](int Row, const QString &LedName, int Section, QToolButton *Button) {
    auto *led = new TLedImage(LedName, Section, bar);
    FLeds[Section] = led;
    Button->setMinimumWidth(260);
    Button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    grid->addWidget(led, Row, 0);
    grid->addWidget(Button, Row, 1);
  };
  auto makeButton = [this](QWidget *Parent, const QString &Name, const QString &Caption) {
    auto *b = new QToolButton(Parent);
    b->setObjectName(Name);
    b->setText(Caption);
    // A new button is enabled, so its stored rule starts as true to agree with that.
    b->setProperty("rule", true);
    return b;
  };
  DwellingInfoButton =
      makeButton(bar, QStringLiteral("DwellingInfoButton"), QStringLiteral("Dwelling Information"));
  addRow(0, QStringLiteral("LED01"), id_DwellingInfoDlg, DwellingInfoButton);
  for (int page = 0; page < 10; ++page) {
    const TPageButton &p = PageButtons[page];
    QToolButton *b = makeButton(bar, QString::fromLatin1(p.Name), QString::fromLatin1(p.Caption));
    PageButton[page] = b;
    // The number is padded to two digits: page 0 gives LED02 and page 8 gives LED10.
    addRow(page + 1, QStringLiteral("LED%1").arg(page + 2, 2, 10, QLatin1Char('0')), page + 2, b);
    // page is captured by value because the loop variable no longer exists when the click comes.
    ConnectContained(b, &QToolButton::clicked, this, [this, page] { OpenEditSpeedBtnClick(page); });
  }
  sbAssessment = makeButton(bar, QStringLiteral("sbAssessment"), QStringLiteral("Assessment..."));
  addRow(11, QStringLiteral("LEDAssessment"), id_Assessment, sbAssessment);
  // The lights of the editor's pages open their page while not green; LED11 has no click.
  for (int section = id_DlgDimensions; section <= id_DlgOverheating; ++section) {
    TLedImage *led = FLeds[section];
    // Capturing the pointer is enough: the light is a child of the bar, and it is the light itself
    // that holds this function.
    led->OnClick = [this, led] { OpenEditLEDClick(led); };
  }
  body->addWidget(bar, 0, Qt::AlignTop);

  // Reports and EPC.
  auto *reports = new QGroupBox(QStringLiteral("Reports"), this);
  reports->setObjectName(QStringLiteral("ReportsBar"));
  auto *rl = new QVBoxLayout(reports);
  sbWorksheets =
      makeButton(reports, QStringLiteral("sbWorksheets"), QStringLiteral("Worksheets..."));
  sbCompliance =
      makeButton(reports, QStringLiteral("sbCompliance"), QStringLiteral("Compliance..."));
  sbPredictiveEnergyAssessmentReport =
      makeButton(reports, QStringLiteral("sbPredictiveEnergyAssessmentReport"),
                 QStringLiteral("Predictive Energy Assessment Report"));
  sbInputDataReport =
      makeButton(reports, QStringLiteral("sbInputDataReport"), QStringLiteral("Input Data Report"));
  sbEpcRequest = makeButton(reports, QStringLiteral("sbEpcRequest"), QStringLiteral("EPC Request"));
  sbEpcRequestManagement = makeButton(reports, QStringLiteral("sbEpcRequestManagement"),
                                      QStringLiteral("EPC Request Management..."));
  sbHelp = makeButton(reports, QStringLiteral("sbHelp"), QStringLiteral("Help..."));
  for (QToolButton *b : {sbWorksheets, sbCompliance, sbPredictiveEnergyAssessmentReport,
                         sbInputDataReport, sbEpcRequest, sbEpcRequestManagement, sbHelp}) {
    b->setMinimumWidth(240);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    rl->addWidget(b);
  }
  rl->addStretch(1);
  // The compliance and input-data windows, the lodgement and the EPC manager wait until the
  // main window connects them.
  for (QToolButton *b : {sbCompliance, sbInputDataReport, sbEpcRequest, sbEpcRequestManagement}) {
    b->setProperty("waiting", true);
    // The waiting mark is set first, so SetRule records the rule as true and still leaves the
    // button disabled.
    SetRule(b, true);
  }
  SetRule(sbWorksheets, true);
  // Has to follow the loop above, which set this rule to true. An EPC request needs results, and
  // there are none yet.
  SetRule(sbEpcRequest, false);
  ConnectContained(sbPredictiveEnergyAssessmentReport, &QToolButton::clicked, this,
                   [this] { sbPredictiveEnergyAssessmentReportClick(); });
  ConnectContained(sbHelp, &QToolButton::clicked, this,
                   [] { OpenHelpFile(HelpFilePath(WinHelpFileName)); });
  body->addWidget(reports, 0, Qt::AlignTop);

  // Results: the status text, then the display with the rating and the value row.
  auto *results = new QGroupBox(QStringLiteral("Results"), this);
  results->setObjectName(QStringLiteral("ResultsBox"));
  auto *resl = new QVBoxLayout(results);
  pnlCalcResults = new QLabel(results);
  pnlCalcResults->setObjectName(QStringLiteral("pnlCalcResults"));
  QFont statusFont = pnlCalcResults->font();
  statusFont.setBold(true);
  pnlCalcResults->setFont(statusFont);
  pnlCalcResults->setMinimumHeight(24);
  resl->addWidget(pnlCalcResults);
  pnlCalcDisplay = new QWidget(results);
  pnlCalcDisplay->setObjectName(QStringLiteral("pnlCalcDisplay"));
  auto *dl = new QVBoxLayout(pnlCalcDisplay);
  dl->setContentsMargins(0, 0, 0, 0);
  lblEnergyRating = new QLabel(pnlCalcDisplay);
  lblEnergyRating->setObjectName(QStringLiteral("lblEnergyRating"));
  QFont ratingFont = lblEnergyRating->font();
  ratingFont.setPointSize(ratingFont.pointSize() + 3);
  ratingFont.setBold(true);
  lblEnergyRating->setFont(ratingFont);
  FResultsRow = new QHBoxLayout();
  FResultsRow->setSpacing(5);
  for (int i = 0; i < ResultCount; ++i) {
    const QString name = QString::fromLatin1(ResultNames[i]);
    auto *box = new QGroupBox(name, pnlCalcDisplay);
    box->setObjectName(QStringLiteral("pnl%1_Container").arg(name));
    box->setFixedWidth(70);
    box->setMinimumHeight(54);
    auto *bl = new QVBoxLayout(box);
    bl->setContentsMargins(4, 2, 4, 2);
    auto *value = new QLabel(box);
    value->setObjectName(QStringLiteral("pnl%1").arg(name));
    value->setAlignment(Qt::AlignCenter);
    bl->addWidget(value);
    // Container, value label and name share one index, which Container, Value and FillResults rely
    // on.
    ResultContainer[i] = box;
    ResultValue[i] = value;
    FResultsRow->addWidget(box);
  }
  // The rating starts after all ten values; FillResults moves it next to the last one shown.
  FResultsRow->addWidget(lblEnergyRating);
  FResultsRow->addStretch(1);
  dl->addLayout(FResultsRow);
  resl->addWidget(pnlCalcDisplay);
  body->addStretch(1);
  outer->addLayout(body);
  // The results take the whole width: ten values and the rating after them.
  outer->addWidget(results);
}

// The match is exact and case-sensitive; an unknown caption gives null.
QGroupBox *TframeSAP10Controls::Container(const QString &Caption) const {
  for (int i = 0; i < ResultCount; ++i)
    if (Caption == QLatin1String(ResultNames[i]))
      return ResultContainer[i];
  return nullptr;
}

QLabel *TframeSAP10Controls::Value(const QString &Caption) const {
  for (int i = 0; i < ResultCount; ++i)
    if (Caption == QLatin1String(ResultNames[i]))
      return ResultValue[i];
  return nullptr;
}

TLedImage *TframeSAP10Controls::Led(int Section) const {
  // Sections count from 1, so slot 0 is never handed out. A section in range that was given no
  // light would still return null.
  return Section >= 1 && Section <= 12 ? FLeds[Section] : nullptr;
}

// Tells what the rules say and not what the user sees: a waiting button can answer true while it
// is disabled. A null button answers false.
bool TframeSAP10Controls::RuleEnabled(const QAbstractButton *Button) {
  return Button && Button->property("rule").toBool();
}

// The report window borrows the dwelling and the frame's TCalcItem. It is modal and on the stack,
// so it is gone before this method returns.
void TframeSAP10Controls::sbPredictiveEnergyAssessmentReportClick() {
  TSAP_10_Dwelling *d = CurrentSAP10Dwelling();
  if (!d)
    return;
  TfrmPredictiveEnergyAssessmentReport window(this, d, FCalcItem.get());
  window.GetPreviewForm = GetPreviewForm;
  window.exec();
}

// The rule is stored even when the button stays disabled. After the waiting mark is cleared,
// SetRule must be called again, since changing the property alone enables nothing.
void TframeSAP10Controls::SetRule(QAbstractButton *Button, bool Enabled) {
  Button->setProperty("rule", Enabled);
  Button->setEnabled(Enabled && !Button->property("waiting").toBool());
}

// Reads the version from the current dwelling, so that must already be the new one when this is
// called. Versions other than SAP_10_3 are shown as SAP 10.2, and without a dwelling the version
// label is hidden.
void TframeSAP10Controls::SetDwellingName(const QString &Value) {
  FDwellingName = Value;
  lblDwellingName->setText(Value.isEmpty() ? QStringLiteral("New") : Value);
  const TSAP_10_Dwelling *d = CurrentSAP10Dwelling();
  if (!d)
    pnlSAPVersion->clear();
  else
    pnlSAPVersion->setText(d->SAP_10_Data()->SAP10_Version == SAP_10_3
                               ? QStringLiteral("SAP 10.3")
                               : QStringLiteral("SAP 10.2"));
  pnlSAPVersion->setVisible(d != nullptr);
}

void TframeSAP10Controls::AnomaliesChangeListener() {
  // Anomalies hide the results, but their removal does not bring them back here; FillResults shows
  // them after the next successful calculation.
  if (FAnomaliesSingle->AnomaliesCount() > 0)
    pnlCalcDisplay->hide();
  for (TLedImage *led : FLeds) {
    if (!led)
      continue;
    // The light's section number is used directly as the enum value, so the two numberings must
    // stay equal.
    const auto section = TAnomalySectionType(led->Section());
    TAnomalySection *s = FAnomaliesSingle->GetAnomolySection(section);
    led->setToolTip(s->SectionName());
    led->SetStatus(s->SectionCompleteStatus());
  }
}

void TframeSAP10Controls::HideResults() {
  for (QGroupBox *box : ResultContainer)
    box->hide();
  lblEnergyRating->hide();
  pnlCalcDisplay->hide();
}

void TframeSAP10Controls::CalculateUpdateMessageListener(const TCalculateMessage &Message) {
  // Old results and the EPC permission are dropped before the status is looked at, so a branch has
  // to grant the request anew.
  FCalcResults.clear();
  SetRule(sbEpcRequest, false);
  switch (Message.CalcMessageStatus()) {
  case cmsCalcNeeded:
    pnlCalcResults->clear();
    pnlCalcDisplay->hide();
    // Gives back the compliance and assessment buttons that a started or failed calculation
    // switched off, unless the Scottish case forbids it. Worksheets is left as it was.
    CheckForScotlandEPC();
    break;
  case cmsCalcStarted:
    pnlCalcResults->setText(QStringLiteral("Calculating..."));
    pnlCalcDisplay->hide();
    // Worksheets returns with cmsFinishedOK; the other two return through CheckForScotlandEPC.
    for (QAbstractButton *b : {sbWorksheets, sbCompliance, sbPredictiveEnergyAssessmentReport})
      SetRule(b, false);
    // The text shows before the call blocks the window.
    pnlCalcResults->repaint();
    break;
  case cmsFinishedOK: {
    pnlCalcResults->clear();
    FillResults(Message.CalcResults());
    SetRule(sbWorksheets, true);
    // Must be stored before CheckForScotlandEPC runs below, because that method grants a Scottish
    // request only when results are present.
    FCalcResults = Message.CalcResults();
    const TSAP_10_Dwelling *d = CurrentSAP10Dwelling();
    // Covers dwellings outside Scotland and refuses SAP 10.3. A Scottish dwelling gets false here
    // and may get true from the next call.
    SetRule(sbEpcRequest,
            d && d->Country != id_Scotland && d->SAP_10_Data()->SAP10_Version != SAP_10_3);
    CheckForScotlandEPC();
    break;
  }
  // Nothing is shown for a failed run, and the reports stay off until a later message enables
  // them.
  case cmsFinishedFailed:
    pnlCalcResults->clear();
    pnlCalcDisplay->hide();
    for (QAbstractButton *b : {sbWorksheets, sbCompliance, sbPredictiveEnergyAssessmentReport})
      SetRule(b, false);
    break;
  }
  // Runs after the switch so that the hint describes the final state of the button.
  ShowEpcRequestHint();
}

// An enabled button shows its plain caption; a disabled one adds the first reason that applies.
// The dwelling is tested first because the later tests read from it.
void TframeSAP10Controls::ShowEpcRequestHint() {
  const QString caption = sbEpcRequest->text();
  if (sbEpcRequest->isEnabled()) {
    sbEpcRequest->setToolTip(caption);
    return;
  }
  const TSAP_10_Dwelling *d = CurrentSAP10Dwelling();
  QString missing;
  if (!d)
    missing = QStringLiteral("no SAP 10 dwelling is open");
  else if (FCalcResults.isEmpty())
    missing = QStringLiteral("the dwelling has no calculation results: run Calculate first");
  else if (d->Country == id_Scotland)
    missing = QStringLiteral("a Scottish dwelling is lodged from its EPC calculation: choose "
                             "\"Scotland (EPC)\" under the limiting values and run Calculate");
  else if (d->SAP_10_Data()->SAP10_Version == SAP_10_3)
    missing = QStringLiteral("a SAP 10.3 dwelling cannot be lodged");
  else
    missing = QStringLiteral("the dwelling has no calculation results: run Calculate first");
  sbEpcRequest->setToolTip(caption + QStringLiteral(": ") + missing);
}

void TframeSAP10Controls::CheckForScotlandEPC() {
  // Both buttons are allowed first and then taken back for the exception, so an earlier refusal
  // does not linger once the dwelling has changed.
  SetRule(sbCompliance, true);
  SetRule(sbPredictiveEnergyAssessmentReport, true);
  const TSAP_10_Dwelling *d = CurrentSAP10Dwelling();
  const TCalcItem *own = d ? d->SAP_10_Data()->CalcItem() : nullptr;
  // Applies to a Scottish dwelling whose own calculation is not a compliance one; a missing
  // calculation item counts the same. Compliance reports are then off, and with results present
  // the EPC request is on.
  if (d && d->Country == id_Scotland && !(own && own->IsCompliance())) {
    SetRule(sbCompliance, false);
    SetRule(sbPredictiveEnergyAssessmentReport, false);
    if (!FCalcResults.isEmpty())
      SetRule(sbEpcRequest, true);
  }
  ShowEpcRequestHint();
}

// Hides everything first, so a reply that cannot be parsed leaves the results hidden instead of
// showing those of the previous run.
void TframeSAP10Controls::FillResults(const QString &ResultXml) {
  HideResults();
  try {
    FCalcItem->SetCalcResults(ResultXml);
  } catch (const ECalcResultsParse &) {
    // A reply that is no XML shows nothing; the main window reports the failure.
    FCalcItem->Clear();
    return;
  }
  // The shown containers stand left to right in the display order, the rating just after the
  // last of them (75 pixels right of its left edge: 70 wide and 5 apart); the hidden ones follow.
  for (QGroupBox *box : ResultContainer)
    FResultsRow->removeWidget(box);
  // removeWidget takes a widget out of the layout only; it keeps its parent and can be inserted
  // again below.
  FResultsRow->removeWidget(lblEnergyRating);
  QString texts[ResultCount];
  for (int i = 0; i < ResultCount; ++i)
    texts[i] = ResultText(*FCalcItem, i);
  // With just TER and DER filled, they take places 0 and 1, the rating 2 and the eight hidden
  // boxes 3 to 10. The stretch added when the row was built is pushed along and stays last.
  int at = 0;
  for (int i = 0; i < ResultCount; ++i)
    if (!texts[i].isEmpty())
      FResultsRow->insertWidget(at++, ResultContainer[i]);
  FResultsRow->insertWidget(at++, lblEnergyRating);
  for (int i = 0; i < ResultCount; ++i)
    if (texts[i].isEmpty())
      FResultsRow->insertWidget(at++, ResultContainer[i]);
  for (int i = 0; i < ResultCount; ++i) {
    ResultValue[i]->setText(texts[i]);
    // Clears the colour of the previous run, which would otherwise remain on a value that gets no
    // verdict this time.
    ResultValue[i]->setStyleSheet(QString());
    ResultContainer[i]->setVisible(!texts[i].isEmpty());
    // After each pair the dwelling value is judged against the target; a value that is no
    // number gets no verdict.
    if (i % 2 == 1 && !texts[i].isEmpty()) {
      bool dwellingOk = false, targetOk = false;
      const double dwelling = texts[i].toDouble(&dwellingOk);
      const double target = texts[i - 1].toDouble(&targetOk);
      if (texts[i - 1].isEmpty())
        ResultValue[i]->setStyleSheet(GreenStyle);
      else if (dwellingOk && targetOk)
        ResultValue[i]->setStyleSheet(dwelling > target ? RedStyle : GreenStyle);
    }
  }
  lblEnergyRating->setText(QStringLiteral("Energy Rating %1 (%2)")
                               .arg(FCalcItem->SAPRating())
                               .arg(FCalcItem->EnergyRatingCurrent()));
  lblEnergyRating->show();
  // HideResults hid this parent as well, and the boxes made visible above appear only once it is
  // shown.
  pnlCalcDisplay->show();
}

// An unset callback raises an error instead of ignoring the click, so the owner must set
// OnOpenEditWorksheet before the buttons are used.
void TframeSAP10Controls::OpenEditSpeedBtnClick(int PageIndex) {
  if (!OnOpenEditWorksheet)
    throw std::runtime_error("OnOpenEditWorksheet property not set in TframeSAP10Controls");
  OnOpenEditWorksheet(PageIndex);
}

void TframeSAP10Controls::OpenEditLEDClick(TLedImage *Led) {
  // Status 2 is green, and a click on such a light does nothing; the button beside it still opens
  // the page. Otherwise section 5, for example, opens page 3.
  if (Led->Status() == 2)
    return;
  OpenEditSpeedBtnClick(Led->Section() - 2);
}
