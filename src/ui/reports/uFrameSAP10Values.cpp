/*
 * Shows the achieved U-values of the current dwelling beside the maximum its country permits, and
 * turns a value red when it is over the limit. Two messages drive the frame: an anomalies update
 * refills the achieved column, and a calculation message that is needed or finished OK brings the
 * country, the flat setting, the location and the Scottish report mode up to date. FHasLimits,
 * FMaxPermitted and FIsFlatOrMainsonette are shared by both value columns, so they must be set
 * before the columns are redrawn. For Scotland a combo replaces the country panel, and a choice in
 * it asks for a new calculation.
 */
#include "uFrameSAP10Values.h"

#include "SAP_10_Data.h"
#include "SAP_Data.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uAnomaliesSingle.h"
#include "uBuilding.h"
#include "uCalcItem.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uDwellingInfoRules.h"
#include "uMaxPermitted.h"
#include "uMessages.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

const char *const CountryPanelStyle = "background: rgb(164, 210, 172); padding: 2px 4px;";
const char *const FailingStyle = "background: red; color: white; border: 1px solid gray;";
const char *const PlainStyle = "border: 1px solid gray;";

// Selects the permitted maximum of a row and also the area-weighted value it is compared with, so
// rows of one kind share both.
enum class TLimit { Roofs, Walls, PartyWalls, Floors };

// Entry is an index into the calculated values and does not follow the order of the rows. A null
// Empty means that the row shows its numbers even when the worst value is 0, as for the sloping
// walls.
struct TRowInfo {
  const char *Label;
  int Entry; // of AchievedElementsV1
  TLimit Limit;
  const char *Empty; // shown without a worst value
};

// Rows 1 to 9 of the frame.
constexpr TRowInfo Rows[TFrameSAP10Values::OpaqueRowCount] = {
    {"Pitched roofs insulated between joists", 0, TLimit::Roofs, "..."},
    {"Pitched roofs insulated between rafters", 4, TLimit::Roofs, ".."},
    {"Pitched roofs with integrated insulation", 5, TLimit::Roofs, ".."},
    {"Flat roofs", 9, TLimit::Roofs, "..."},
    {"Sloping walls, skillings, cambceils", 6, TLimit::Roofs, nullptr},
    {"Walls", 1, TLimit::Walls, ".."},
    {"Party walls", 10, TLimit::PartyWalls, ".."},
    {"Floors", 2, TLimit::Floors, ".."},
    {"Ground floors", 3, TLimit::Floors, ".."},
};

// The parent owns the label; the object name is what lets it be found from outside.
QLabel *ValuePanel(const QString &Name, QWidget *Parent) {
  auto *l = new QLabel(Parent);
  l->setObjectName(Name);
  l->setAlignment(Qt::AlignCenter);
  l->setMinimumWidth(90);
  l->setStyleSheet(QString::fromLatin1(PlainStyle));
  return l;
}

} // namespace

TFrameSAP10Values::TFrameSAP10Values(QWidget *Parent) : QFrame(Parent) {
  setObjectName(QStringLiteral("FrameSAP10Values"));
  FAnomaliesSingle = TSingleton::Create<TAnomaliesSingle>();
  // With no country shown yet, the first defined country that reaches SetCountryView counts as a
  // change and fills the view.
  FCurrentCountry = id_UndefinedCountry;
  auto &bus = TMessageManager::DefaultManager();
  FMessageId =
      bus.SubscribeToMessage<TAnomaliesUpDatedMessage>([this](const TAnomaliesUpDatedMessage &) {
        Contain(QStringLiteral("FrameSAP10Values.AnomaliesChangeListener"),
                [this] { AnomaliesChangeListener(); });
      });
  BuildControls();
  // A starting country for the limits, replaced by SetCountryView. The panels must exist by now,
  // because ShowMaxPermitted writes into them.
  FMaxPermitted = std::make_unique<TMaxPermitted>(id_England);
  ShowMaxPermitted();
  FCalcMessageID = bus.SubscribeToMessage<TCalculateMessage>([this](const TCalculateMessage &m) {
    Contain(QStringLiteral("FrameSAP10Values.CalculateUpdateMessageListener"),
            [&] { CalculateUpdateMessageListener(m); });
  });
}

// Both handlers capture this frame, so they are taken off the bus before anything else goes. The
// anomalies singleton obtained in the constructor is given back last.
TFrameSAP10Values::~TFrameSAP10Values() {
  auto &bus = TMessageManager::DefaultManager();
  bus.Unsubscribe<TAnomaliesUpDatedMessage>(FMessageId);
  bus.Unsubscribe<TCalculateMessage>(FCalcMessageID);
  if (FAnomaliesSingle)
    FAnomaliesSingle->Free();
}

void TFrameSAP10Values::BuildControls() {
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(6, 6, 6, 6);
  // The combo lies exactly over the country panel: one cell holds both, one is visible.
  auto *countryRow = new QGridLayout();
  pnlCountry = new QLabel(this);
  pnlCountry->setObjectName(QStringLiteral("pnlCountry"));
  pnlCountry->setStyleSheet(QString::fromLatin1(CountryPanelStyle));
  CountryTypeCB = new QComboBox(this);
  CountryTypeCB->setObjectName(QStringLiteral("CountryTypeCB"));
  // Its colours come when it is first shown (SetCountryView): a style sheet set now would build
  // the popup list of a combo most dwellings never show.
  CountryTypeCB->hide();
  countryRow->addWidget(pnlCountry, 0, 0);
  countryRow->addWidget(CountryTypeCB, 0, 0);
  lblLocationInCountry = new QLabel(this);
  lblLocationInCountry->setObjectName(QStringLiteral("lblLocationInCountry"));
  countryRow->addWidget(lblLocationInCountry, 1, 0);
  outer->addLayout(countryRow);

  auto *grid = new QGridLayout();
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(2);
  auto bold = [this](const QString &Text) {
    auto *l = new QLabel(Text, this);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
  };
  grid->addWidget(bold(QStringLiteral("Opaque elements")), 0, 0);
  grid->addWidget(
      new QLabel(QStringLiteral("Achieved U-value (W/m\u00B2K)\n(worst/area weighted)"), this), 0,
      1, Qt::AlignCenter);
  grid->addWidget(new QLabel(QStringLiteral("Permitted\nMax"), this), 0, 2, Qt::AlignCenter);
  // Frame rows count from 1 and the arrays from 0, hence r - 1. Grid row 0 holds the headings, so
  // frame row r is also grid row r.
  for (int r = 1; r <= OpaqueRowCount; ++r) {
    auto *label = new QLabel(QString::fromLatin1(Rows[r - 1].Label), this);
    label->setObjectName(QStringLiteral("lblRow%1").arg(r));
    FRowLabels[r - 1] = label;
    FAchieved[r - 1] = ValuePanel(QStringLiteral("pnlAchieved%1").arg(r), this);
    FMax[r - 1] = ValuePanel(QStringLiteral("pnlMax%1").arg(r), this);
    grid->addWidget(label, r, 0);
    grid->addWidget(FAchieved[r - 1], r, 1);
    grid->addWidget(FMax[r - 1], r, 2);
  }
  // Index 1 is row 2, the roofs insulated between rafters, and index 2 below is row 3, the
  // integrated insulation. Reordering the Rows table means moving these tips as well.
  FRowLabels[1]->setToolTip(
      QStringLiteral("Roofing systems where insulation is applied after the assembly of the "
                     "rafters.\rThe insulation can be above, below or between the rafters, or a "
                     "combination of these."));
  FRowLabels[2]->setToolTip(QStringLiteral(
      "Metal-faced composite panels (factory assembled), usually mounted on metal purlins OR\r"
      "Twin skin metal cladding (site assembled), in which the insulation is placed in between "
      "two profiled metal sheets OR\r"
      "Structural insulated panel systems, in the form of timber-based composite panels (factory "
      "assembled),\r"
      "  usually mounted on timber purlins although they can span directly between walls."));
  // With nine opaque rows this heading takes grid row 10 and the windows' values grid row 11.
  // There is no panel for a permitted maximum here.
  grid->addWidget(bold(QStringLiteral("Windows, doors & rooflights")), OpaqueRowCount + 1, 0);
  auto *windows = new QLabel(QStringLiteral("Average U-value"), this);
  windows->setObjectName(QStringLiteral("lblRow%1").arg(WindowsRow));
  FRowLabels[WindowsRow - 1] = windows;
  FAchieved[WindowsRow - 1] = ValuePanel(QStringLiteral("pnlAchieved%1").arg(WindowsRow), this);
  grid->addWidget(windows, OpaqueRowCount + 2, 0);
  grid->addWidget(FAchieved[WindowsRow - 1], OpaqueRowCount + 2, 1);
  outer->addLayout(grid);
  outer->addStretch(1);

  // A QLabel has no clicked signal, so eventFilter watches the panels for the release of the left
  // button.
  for (QLabel *p : FAchieved) {
    p->setCursor(Qt::PointingHandCursor);
    p->installEventFilter(this);
  }
  // QComboBox sends activated for a choice by the user and not for setCurrentIndex, so filling or
  // setting the combo from code starts no calculation.
  ConnectContained(CountryTypeCB, &QComboBox::activated, this,
                   [this](int Index) { CountryTypeCBChange(Index); });
}

// The event type is tested before the cast, which is valid for mouse events. Returning true ends
// the handling of a click on an achieved panel; all other events go on to QFrame.
bool TFrameSAP10Values::eventFilter(QObject *Watched, QEvent *Event) {
  if (Event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent *>(Event)->button() == Qt::LeftButton)
    for (QLabel *p : FAchieved)
      if (Watched == p) {
        Contain(QStringLiteral("FrameSAP10Values.ButtonClicked"), [this] { ButtonClicked(); });
        return true;
      }
  return QFrame::eventFilter(Watched, Event);
}

// Rows count from 1 up to WindowsRow; a number outside gives null, which callers have to test.
QLabel *TFrameSAP10Values::RowLabel(int Row) const {
  return Row >= 1 && Row <= WindowsRow ? FRowLabels[Row - 1] : nullptr;
}
QLabel *TFrameSAP10Values::AchievedPanel(int Row) const {
  return Row >= 1 && Row <= WindowsRow ? FAchieved[Row - 1] : nullptr;
}
// The range ends at the opaque rows, so the windows row gives null here although it has a label
// and an achieved panel.
QLabel *TFrameSAP10Values::MaxPanel(int Row) const {
  return Row >= 1 && Row <= OpaqueRowCount ? FMax[Row - 1] : nullptr;
}
// Reads the property that SetFailing stores, so the answer does not depend on the style sheet
// text.
bool TFrameSAP10Values::IsFailing(int Row) const {
  const QLabel *p = AchievedPanel(Row);
  return p && p->property("failing").toBool();
}

// Null tells the caller that the country has no limits; FMaxPermitted itself may then still hold
// those of an earlier country.
const TMaxPermitted *TFrameSAP10Values::MaxPermitted() const {
  return FHasLimits ? FMaxPermitted.get() : nullptr;
}

// Index 0 is the "(Compliance)" entry of FillCountryCombo. The country is tested too, because the
// index keeps its value when the dwelling is no longer a Scottish one.
bool TFrameSAP10Values::IsScottishCompliance() const {
  const TSAP_10_Dwelling *d = CurrentSAP10Dwelling();
  return d && d->Country == id_Scotland && FCurrentCountyItemIndex == 0;
}

// The handler is required: without one this throws, unlike OnCountryTypeChanged, which may be left
// unset.
void TFrameSAP10Values::DoOpenEditWorksheet(int PageIndex) {
  if (!OnOpenEditWorksheet)
    throw std::runtime_error("OnOpenEditWorksheet property not set in TFrameSAP10Values");
  OnOpenEditWorksheet(PageIndex);
}

void TFrameSAP10Values::ButtonClicked() {
  DoOpenEditWorksheet(1); // "W&alls, roofs && floors"
}

// Row must lie between 1 and WindowsRow, since the panel is used without a null test. Property and
// colour are set together so that IsFailing agrees with what is shown.
void TFrameSAP10Values::SetFailing(int Row, bool Failing) {
  QLabel *p = AchievedPanel(Row);
  p->setProperty("failing", Failing);
  p->setStyleSheet(QString::fromLatin1(Failing ? FailingStyle : PlainStyle));
}

void TFrameSAP10Values::ShowMaxPermitted() {
  for (int r = 1; r <= OpaqueRowCount; ++r) {
    // Texts from a country with limits would otherwise stay beside a dwelling that has none.
    if (!FHasLimits) {
      FMax[r - 1]->clear();
      continue;
    }
    const TMaxPermitted &m = *FMaxPermitted;
    double limit = 0; // [W/m2K]
    switch (Rows[r - 1].Limit) {
    case TLimit::Roofs:
      limit = m.Roofs();
      break;
    case TLimit::Walls:
      // Flats have their own limit for external walls; ShowAchievedValues makes the same choice,
      // and the two must agree or the colour would contradict the figure shown.
      limit = FIsFlatOrMainsonette ? m.ExternalWallsFlats() : m.ExternalWalls();
      break;
    case TLimit::PartyWalls:
      limit = m.PartyWalls();
      break;
    case TLimit::Floors:
      limit = m.Floors();
      break;
    }
    FMax[r - 1]->setText(Format(QStringLiteral("%f"), limit));
  }
}

void TFrameSAP10Values::ShowAchievedValues() {
  // All marks are cleared first, so a row that now passes, or a frame left without a dwelling,
  // shows no old red.
  for (int r = 1; r <= WindowsRow; ++r)
    SetFailing(r, false);
  const TSAP_10_Dwelling *d = FAnomaliesSingle ? FAnomaliesSingle->SAP_10_Dwelling() : nullptr;
  if (!d || !d->SAP_Data()) {
    for (QLabel *p : FAchieved)
      p->clear();
    return;
  }
  const TSAP_Data &s = *d->SAP_Data();
  const TMaxPermitted *limits = MaxPermitted();
  for (int r = 1; r <= OpaqueRowCount; ++r) {
    const TRowInfo &row = Rows[r - 1];
    // The worst value belongs to this row, while the weighted one below covers the whole group of
    // roofs, walls, party walls or floors.
    const double worst = s.AchievedElementsV1[std::size_t(row.Entry)];
    double weighted = 0; // [W/m2K]
    double limit = 0;
    switch (row.Limit) {
    case TLimit::Roofs:
      weighted = s.RoofsAreaWeightedUvalue;
      // The 0 used without limits marks nothing as failing, because the test at the end of the
      // loop also asks for limits.
      limit = limits ? limits->Roofs() : 0;
      break;
    case TLimit::Walls:
      weighted = s.WallsAreaWeightedUvalue;
      limit = !limits                ? 0
              : FIsFlatOrMainsonette ? limits->ExternalWallsFlats()
                                     : limits->ExternalWalls();
      break;
    case TLimit::PartyWalls:
      weighted = s.PartyWallsAreaWeightedUvalue;
      limit = limits ? limits->PartyWalls() : 0;
      break;
    case TLimit::Floors:
      weighted = s.FloorsAreaWeightedUvalue;
      limit = limits ? limits->Floors() : 0;
      break;
    }
    bool formatted = false;
    if (row.Limit == TLimit::PartyWalls)
      // No party-wall limit (Scotland), no party-wall check.
      formatted = limits && limits->PartyWalls() > 0 && worst > 0;
    else
      formatted = !row.Empty || worst > 0;
    // The worst value is shown but does not decide the colour: the weighted value, passed through
    // Round2DP, is compared with the limit, and one equal to it passes. A floor row with worst
    // 0.25 and weighted 0.20 shows "0.25 / 0.20" and turns red under a limit of 0.18.
    FAchieved[r - 1]->setText(formatted ? Format(QStringLiteral("%0.2f / %0.2f"), worst, weighted)
                                        : QString::fromLatin1(row.Empty));
    // The five roof rows share the roofs' area-weighted value, so they fail together.
    if ((formatted || row.Limit == TLimit::Roofs) && limits && Round2DP(weighted) > limit)
      SetFailing(r, true);
  }
  // Windows are shown without a comparison, so this row stays in the plain style.
  FAchieved[WindowsRow - 1]->setText(
      Format(QStringLiteral("%0.2f / %0.3f"), s.HighestWindowUvalue, s.WindowsAreaWeightedUvalue));
}

// The order of the entries is part of the logic: IsScottishCompliance and the calculation listener
// take 0 as compliance and 1 as EPC.
void TFrameSAP10Values::FillCountryCombo() {
  CountryTypeCB->clear();
  const QString scotland = CountryDisplayName(id_Scotland);
  CountryTypeCB->addItem(scotland + QStringLiteral(" (Compliance)"));
  CountryTypeCB->addItem(scotland + QStringLiteral(" (EPC)"));
  // The item shown is the one the next calculation uses.
  CountryTypeCB->setCurrentIndex(FCurrentCountyItemIndex);
}

void TFrameSAP10Values::SetCountryView(Countries Country) {
  // The same country needs no rebuild, so a message that repeats it leaves the combo and its items
  // alone.
  if (Country == FCurrentCountry)
    return;
  FCurrentCountry = Country;
  if (Country == id_Scotland) {
    pnlCountry->hide();
    if (CountryTypeCB->styleSheet().isEmpty())
      CountryTypeCB->setStyleSheet(
          QStringLiteral("QComboBox { background: rgb(164, 210, 172); color: black; }"));
    FillCountryCombo();
    CountryTypeCB->show();
  } else {
    CountryTypeCB->clear();
    CountryTypeCB->hide();
    pnlCountry->setText(QLatin1Char(' ') + CountryDisplayName(Country));
    pnlCountry->show();
  }
  // A country without limits leaves FMaxPermitted unchanged and is recognised by this flag. Both
  // columns are redrawn after it is set, since the texts and the red marks depend on it.
  FHasLimits = TMaxPermitted::HasLimits(Country);
  if (FHasLimits)
    FMaxPermitted->SetCountry(Country);
  ShowMaxPermitted();
  ShowAchievedValues();
}

void TFrameSAP10Values::AnomaliesChangeListener() {
  ShowAchievedValues();
}

void TFrameSAP10Values::CalculateUpdateMessageListener(const TCalculateMessage &Message) {
  const TCalcMessageStatus status = Message.CalcMessageStatus();
  // Other stages of a calculation change nothing shown here.
  if (status != cmsCalcNeeded && status != cmsFinishedOK)
    return;
  const TSAP_10_Dwelling *d = CurrentSAP10Dwelling();
  if (!d) {
    CountryTypeCB->hide();
    pnlCountry->hide();
    return;
  }
  SetCountryView(Countries(d->Country));
  const bool flat = d->IsFlatOrMaisonette();
  // The flat setting decides which external wall limit applies, so the red marks are worked out
  // again when it changes. The limits themselves are redrawn below in any case.
  if (flat != FIsFlatOrMainsonette) {
    FIsFlatOrMainsonette = flat;
    ShowAchievedValues();
  }
  ShowMaxPermitted();
  // A negative location means that none is set and leaves the label empty.
  lblLocationInCountry->setText(
      d->LocationInCountry < 0 ? QString() : GetClimateRegionName(d->LocationInCountry));
  // The result the message brings is the one the dwelling holds once every listener has run.
  const TCalcItem *item = d->SAP_10_Data() ? d->SAP_10_Data()->CalcItem() : nullptr;
  // The message's own results come first, then those of the dwelling's calculation item; without
  // either the text is empty and the report mode stays as it is.
  const QString results = !Message.CalcResults().isEmpty()
                              ? Message.CalcResults()
                              : (item ? item->CalcResults() : QString());
  if (d->Country == id_Scotland && status == cmsFinishedOK && !results.isEmpty()) {
    // The result's mode is shown, and is the choice the next calculation takes.
    FCurrentCountyItemIndex = results.contains(u"SAP-Compliance-Report") ? 0 : 1;
    // Set from code, so CountryTypeCBChange is not called and the finished calculation does not
    // ask for another one.
    CountryTypeCB->setCurrentIndex(FCurrentCountyItemIndex);
  }
}

void TFrameSAP10Values::CountryTypeCBChange(int Index) {
  if (Index < 0)
    return;
  // Stored before the message goes out, so that a listener asking IsScottishCompliance gets the
  // new choice. This frame listens to the message as well, but with a status of calculation needed
  // it leaves the index alone.
  FCurrentCountyItemIndex = Index;
  TMessageManager::DefaultManager().SendMessage(
      TCalculateMessage(0, QString(), QString(), cmsCalcNeeded, QString()));
  if (OnCountryTypeChanged)
    OnCountryTypeChanged();
}
