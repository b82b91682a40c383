#include "uframeTestOptions.h"

#include "SAP_10_Data.h"
#include "common.h"
#include "uBuilding.h"
#include "uContainment.h"
#include "uMessages.h"
#include "uProcess_SAP_XSD_Files.h"
#include "uProductDatabasesSingle.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "uSap10CalcClient.h"
#include "uSingle.h"
#include "uToolTreeSupport.h"
#include "uUvalueAndSAPProject.h"
#include "uXML_SAP10_Generation.h"
#include "ufrmBrowsePCD.h"
#include "ufrmComplexTypes.h"
#include "ufrmShowElements.h"
#include "ufrmShowText.h"
#include "ufrmViewHeatingObjects.h"
#include "ufrmXmlCompare.h"
#include "ufrmXmlView.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// The toolbar's tile colours.
constexpr QRgb ViewTile = qRgb(46, 125, 50), ErrorTile = qRgb(198, 40, 40),
               ToolsTile = qRgb(21, 101, 192), DocsTile = qRgb(109, 76, 65);

// Every tile of the toolbar, as BuildControls asks for them.
const struct {
  const char *Code;
  QRgb Colour;
} Tiles[] = {{"CR", ViewTile},   {"SC", ViewTile},   {"EL", ViewTile},  {"ER", ErrorTile},
             {"CG", ToolsTile},  {"IL", ToolsTile},  {"HO", ToolsTile}, {"XS", ToolsTile},
             {"P10", ToolsTile}, {"P12", ToolsTile}, {"PS", DocsTile},  {"SS", DocsTile}};

// A toolbar picture: a short code on a coloured tile, drawn on a pixmap or an image (as the
// tiles drawn ahead are, on another thread).
template <class TDevice> void DrawTile(TDevice &Device, const QString &Code, const QColor &Colour) {
  Device.fill(Qt::transparent);
  QPainter p(&Device);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(Colour);
  p.drawRoundedRect(QRectF(1, 1, 22, 22), 4, 4);
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(Code.size() > 2 ? 8 : 10);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, Code);
}

// The tiles drawn on a thread of their own while the main window is built: the first text
// drawn loads its font, and the font database, which the window's thread then need not.
struct TTilesAhead {
  std::thread Worker;
  std::vector<QImage> Images; // by Tiles; empty until the worker is joined, or when taken
  bool Started = false;
  ~TTilesAhead() {
    if (Worker.joinable())
      Worker.join();
  }
};

TTilesAhead &TilesAhead() {
  static TTilesAhead ahead;
  return ahead;
}

QIcon TileIcon(const QString &Code, const QColor &Colour) {
  TTilesAhead &ahead = TilesAhead();
  if (ahead.Worker.joinable())
    ahead.Worker.join();
  for (std::size_t k = 0; k < ahead.Images.size(); ++k)
    if (Code == QLatin1String(Tiles[k].Code) && Colour == QColor(Tiles[k].Colour))
      return QIcon(QPixmap::fromImage(ahead.Images[k]));
  QPixmap pixmap(24, 24);
  DrawTile(pixmap, Code, Colour);
  return QIcon(pixmap);
}

// A reference document (the product database's or SAP 10's) is opened where the program keeps
// it; when it is not there the user is told which file goes where.
void OpenSpecification(const QString &Path) {
  if (!QFileInfo::exists(Path)) {
    PromptInformation(QStringLiteral("\"%1\" is not there. Put the file \"%2\" in \"%3\" to "
                                     "open it from here.")
                          .arg(QDir::toNativeSeparators(Path), QFileInfo(Path).fileName(),
                               QDir::toNativeSeparators(QFileInfo(Path).absolutePath())));
    return;
  }
  ToolOpenDocument(Path);
}

bool IsSap10_3(const TSAP_10_Dwelling *Dwelling) {
  return Dwelling && Dwelling->SAP_10_Data() && Dwelling->SAP_10_Data()->SAP10_Version == SAP_10_3;
}

} // namespace

TframeTestOptions::TframeTestOptions(QWidget *Parent) : QFrame(Parent) {
  setObjectName(QStringLiteral("frameTestOptions"));
  const QDir programFolder(ExeFolder());
  FSAP_PCDB_PDF = programFolder.filePath(QStringLiteral(
      "v5.SAP 10-PRODUCT CHARACTERISTICS DATABASE SPECIFICATION-Pre-Issue 1.0-Test-Version-5.pdf"));
  FSAP10_PDF = programFolder.filePath(QStringLiteral("SAP 10.2.6.pdf"));
  BuildControls();
  // The schema is read once, here; the browser, made on first use, shows what was read.
  FProcess_SAP_XSD_Files = std::make_unique<TProcess_SAP_XSD_Files>();
  FProcess_SAP_XSD_Files->Sort();
  QFont small = FlblEndpoint->font();
  small.setPointSize(8);
  FlblEndpoint->setFont(small);

  auto &bus = TMessageManager::DefaultManager();
  FSAP10FileNameChanged =
      bus.SubscribeToMessage<TSAP10FileNameChanged>([this](const TSAP10FileNameChanged &) {
        if (FfrmXmlCompare)
          FfrmXmlCompare->Clear();
      });
  FCalcMessageID = bus.SubscribeToMessage<TCalculateMessage>(
      [this](const TCalculateMessage &Message) { CalculateUpdateMessageListener(Message); });
  FSAP10SentToEpcLodgementID = bus.SubscribeToMessage<TSAP10SentToEpcLodgement>(
      [this](const TSAP10SentToEpcLodgement &Message) {
        FSentToEpcLodgmentXML = Message.XML();
        actViewSentToEpcLodgement->setEnabled(true);
      });
  FOpenSap10ItemMessageID =
      bus.SubscribeToMessage<TOpenSap10ItemMessage>([this](const TOpenSap10ItemMessage &) {
        if (FfrmXmlCompare)
          FfrmXmlCompare->Clear();
      });
}

TframeTestOptions::~TframeTestOptions() {
  auto &bus = TMessageManager::DefaultManager();
  bus.Unsubscribe<TCalculateMessage>(FCalcMessageID);
  bus.Unsubscribe<TSAP10FileNameChanged>(FSAP10FileNameChanged);
  bus.Unsubscribe<TSAP10SentToEpcLodgement>(FSAP10SentToEpcLodgementID);
  bus.Unsubscribe<TOpenSap10ItemMessage>(FOpenSap10ItemMessageID);
  // The browser refers to the reader: it lets go first.
  if (FfrmComplexTypes)
    FfrmComplexTypes->SetProcess_SAP_XSD_Files(nullptr);
  FProcess_SAP_XSD_Files.reset();
}

TfrmComplexTypes *TframeTestOptions::frmComplexTypes() {
  if (!FfrmComplexTypes) {
    FfrmComplexTypes = new TfrmComplexTypes(this);
    FfrmComplexTypes->SetProcess_SAP_XSD_Files(FProcess_SAP_XSD_Files.get());
  }
  return FfrmComplexTypes;
}

void TframeTestOptions::DrawTilesAhead() {
  TTilesAhead &ahead = TilesAhead();
  // Once in a process: after the first frame the GUI thread has the tiles' font loaded, and a
  // new thread would load it again.
  if (ahead.Started)
    return;
  ahead.Started = true;
  try {
    ahead.Worker = std::thread([&ahead] {
      std::vector<QImage> images;
      for (const auto &tile : Tiles) {
        QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
        DrawTile(image, QLatin1String(tile.Code), QColor(tile.Colour));
        images.push_back(std::move(image));
      }
      ahead.Images = std::move(images);
    });
  } catch (const std::system_error &) {
    // No thread to be had: the frame draws its tiles itself.
  }
}

void TframeTestOptions::FinishTilesAhead() {
  TTilesAhead &ahead = TilesAhead();
  if (ahead.Worker.joinable())
    ahead.Worker.join();
  ahead.Images.clear();
}

void TframeTestOptions::BuildControls() {
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(4, 2, 4, 2);
  FToolBar = new QToolBar(this);
  FToolBar->setObjectName(QStringLiteral("tbTestOptions"));
  FToolBar->setIconSize(QSize(24, 24));
  FToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  auto action = [this](const char *Name, const char *Caption, const char *Hint, const char *Code,
                       const QColor &Colour, bool Enabled, auto Handler) {
    auto *a = new QAction(TileIcon(QLatin1String(Code), Colour), QLatin1String(Caption), this);
    a->setObjectName(QLatin1String(Name));
    a->setToolTip(QString::fromLatin1(Hint ? Hint : Caption).remove(u'&'));
    a->setEnabled(Enabled);
    ConnectContained(a, &QAction::triggered, this, Handler, QLatin1String(Name));
    FToolBar->addAction(a);
    if (QWidget *button = FToolBar->widgetForAction(a))
      button->setFixedSize(31, 44);
    return a;
  };
  const QColor view(ViewTile), error(ErrorTile), tools(ToolsTile), docs(DocsTile);
  actViewCalcResults =
      action("actViewCalcResults", "View Calc Results", nullptr, "CR", view, false, [this] {
        ShowXmlOrText(FCalcResults, Title(QStringLiteral("Calc Results for %1 - %2")));
      });
  actViewSentToCalc =
      action("actViewSentToCalc", "View Sent To Calc", nullptr, "SC", view, false, [this] {
        ShowXmlOrText(FSentToCalc, Title(QStringLiteral("Sent To Calc for %1 - %2")));
      });
  actViewSentToEpcLodgement =
      action("actViewSentToEpcLodgement", "View Sent To EPC Lodgement",
             "View  Sent To EPC Lodgement", "EL", view, false, [this] {
               ShowXmlOrText(FSentToEpcLodgmentXML,
                             Title(QStringLiteral("Sent to EPC Lodgement for %1 - %2")));
             });
  actViewCalcErrorMessage = action(
      "actViewCalcErrorMessage", "View Calc Error Message", nullptr, "ER", error, false, [this] {
        ShowXmlOrText(FCalcExceptionMsg, Title(QStringLiteral("Calc Error from %1 - %2")));
      });
  actCompareSourceAndGenerated = action(
      "actCompareSourceAndGenerated", "&Compare Source and Generated",
      "Compare Source and Generated", "CG", tools, true, [this] { CompareSourceAndGenerated(); });
  actShowElements = action("actShowElements", "Show Elements", nullptr, "IL", tools, true,
                           [this] { ShowElements(); });
  actViewHeatObjects = action("actViewHeatObjects", "View Heat Objects", nullptr, "HO", tools, true,
                              [this] { ViewHeatObjects(); });
  actViewComplexTypes =
      action("actViewComplexTypes", "View Complex Types", nullptr, "XS", tools, true, [this] {
        frmComplexTypes()->show();
        frmComplexTypes()->raise();
      });
  actBrowseSAP10PCD = action("actBrowseSAP10PCD", "Browse SAP10 PCD", nullptr, "P10", tools, true,
                             [this] { BrowsePCD(true); });
  actBrowseSAP2012PCD = action("actBrowseSAP2012PCD", "Browse SAP2012 PCD", nullptr, "P12", tools,
                               true, [this] { BrowsePCD(false); });
  FToolBar->addSeparator();
  actPCDBSpec = action("actPCDBSpec", "PCDB Spec", nullptr, "PS", docs, true,
                       [this] { OpenSpecification(FSAP_PCDB_PDF); });
  actSAP10Spec = action("actSAP10Spec", "SAP10 Spec", nullptr, "SS", docs, true,
                        [this] { OpenSpecification(FSAP10_PDF); });
  row->addWidget(FToolBar);
  FinishTilesAhead(); // each drawn ahead once, for the first frame made after

  // The endpoint panel: a bold title and, indented, the address.
  auto *endpoint = new QWidget(this);
  endpoint->setObjectName(QStringLiteral("pnlEndpoint"));
  auto *stack = new QVBoxLayout(endpoint);
  stack->setContentsMargins(8, 2, 8, 2);
  stack->setSpacing(2);
  FlblEndpointTitle = new QLabel(endpoint);
  FlblEndpointTitle->setObjectName(QStringLiteral("lblEndpointTitle"));
  QFont title(QStringLiteral("Tahoma"), 10);
  title.setBold(true);
  FlblEndpointTitle->setFont(title);
  FlblEndpoint = new QLabel(endpoint);
  FlblEndpoint->setObjectName(QStringLiteral("lblEndpoint"));
  FlblEndpoint->setFont(QFont(QStringLiteral("Tahoma"), 8));
  FlblEndpoint->setIndent(15);
  FlblEndpoint->setTextInteractionFlags(Qt::TextSelectableByMouse);
  stack->addWidget(FlblEndpointTitle);
  stack->addWidget(FlblEndpoint);
  stack->addStretch(1);
  row->addWidget(endpoint, 1);
}

// ---- Operations of the main window ----

void TframeTestOptions::SetDwellingSource(TSAP10DwellingSource Source) {
  FDwellingSource = std::move(Source);
  if (FfrmShowElements)
    FfrmShowElements->SetDwellingSource(FDwellingSource);
}

QString TframeTestOptions::GetCurrentDwellingXml() const {
  TSAP_10_Dwelling *dwelling = Dwelling();
  if (!dwelling)
    return QString();
  TXML_SAP10_Generation writer;
  // The reference number is written as it stands.
  return QString::fromUtf8(
      writer.Generate_10_XML(-1, EpcLive, true, true, false, false, false, 0, QString(), dwelling));
}

void TframeTestOptions::LoadSourceFromCurrentProject() {
  FSourceXML = GetCurrentDwellingXml();
}

void TframeTestOptions::RefreshCompare() {
  if (FfrmXmlCompare && FfrmXmlCompare->isVisible())
    CompareSourceAndGenerated();
}

void TframeTestOptions::SetUseDevEndpoint(bool Value) {
  FUseDevEndpoint = Value;
  const bool v10_3 = IsSap10_3(Dwelling());
  // Title and address both follow Value.
  FlblEndpointTitle->setText(
      QStringLiteral("Using %1 %2 endpoint")
          .arg(QLatin1String(Value ? "DEV" : "LIVE"), QLatin1String(v10_3 ? "10.3" : "10.2")));
  const QString address = v10_3 ? GetKCEBaseURL_SAP10_3(Value) : GetKCEBaseURL_SAP10_2(Value);
  FlblEndpoint->setText(address.isEmpty() ? QStringLiteral("(address not set)") : address);
}

// ---- Showing texts ----

QString TframeTestOptions::Title(const QString &Pattern) const {
  const TSAP_10_Dwelling *dwelling = Dwelling();
  return Pattern.arg(CurrentProject ? CurrentProject->ProjectDescription : QString(),
                     dwelling ? dwelling->BuildingDescription : QString());
}

void TframeTestOptions::ShowTextWindow(const QString &Text, const QString &Title, bool XmlInvalid) {
  TfrmShowText window(this);
  window.setWindowTitle(Title);
  window.Memo()->setPlainText(Text);
  window.SetXmlInvalid(XmlInvalid);
  window.exec();
}

void TframeTestOptions::ShowXmlOrText(const QString &Text, const QString &Title) {
  if (!Text.contains(QLatin1String("<?xml version=\"1.0\""))) {
    ShowTextWindow(Text, Title, false);
    return;
  }
  bool shown = false;
  try {
    TfrmXmlView view(this);
    view.LoadXmlString(Text, Title);
    view.exec();
    shown = true;
  } catch (const std::exception &) {
    // A text that announces XML but does not parse is shown as it is, marked.
  }
  if (!shown)
    ShowTextWindow(Text, Title, true);
}

// ---- The other tools ----

void TframeTestOptions::ShowElements() {
  if (!FfrmShowElements) {
    FfrmShowElements = new TfrmShowElements(this);
    FfrmShowElements->SetDwellingSource(FDwellingSource);
  }
  FfrmShowElements->show();
  FfrmShowElements->raise();
  FfrmShowElements->Refresh();
}

void TframeTestOptions::ViewHeatObjects() {
  if (!FfrmViewHeatingObjects)
    FfrmViewHeatingObjects = new TfrmViewHeatingObjects(this);
  FfrmViewHeatingObjects->show();
  FfrmViewHeatingObjects->raise();
}

void TframeTestOptions::BrowsePCD(bool IsSAP10) {
  TfrmBrowsePCD *&browser = IsSAP10 ? FfrmBrowseSAP10PCD : FfrmBrowseSAP2012PCD;
  const bool firstUse = !browser;
  if (firstUse) {
    browser = new TfrmBrowsePCD(this);
    browser->setWindowTitle(IsSAP10 ? QStringLiteral("SAP 10 PCD")
                                    : QStringLiteral("SAP 2012 PCD"));
    browser->SetIsSAP10(IsSAP10);
  }
  // Shown before the file is read, so that a file that cannot be read is reported with the
  // window open; a browser that holds no file yet tries again on its next use.
  browser->show();
  browser->raise();
  if (browser->HasFile())
    return;
  TSingletonRef<TProductDatabasesSingle> products;
  TDAT_FileInformation *file = IsSAP10 ? products->PCDF10_Inf() : products->PCDF2012_Inf();
  browser->LoadFile(file ? file->Filename() : QString());
}

// ---- Comparing ----

void TframeTestOptions::CompareSourceAndGenerated() {
  if (!FfrmXmlCompare)
    FfrmXmlCompare = new TfrmXmlCompare(this);
  FfrmXmlCompare->SetDragDropEnabled(false);
  // Shown first, so that a comparison that fails leaves the window open with its empty tree.
  FfrmXmlCompare->show();
  FfrmXmlCompare->raise();
  FfrmXmlCompare->LoadFile1AsString(FSourceXML, QStringLiteral("Source XML"));
  FfrmXmlCompare->LoadFile2AsString(GetCurrentDwellingXml(), QStringLiteral("Generated XML"));
}

void TframeTestOptions::EnableViewActions(bool Enabled) {
  for (QAction *a :
       {actViewCalcResults, actViewCalcErrorMessage, actViewSentToCalc, actViewSentToEpcLodgement})
    a->setEnabled(Enabled);
}

void TframeTestOptions::CalculateUpdateMessageListener(const TCalculateMessage &Message) {
  FCalcResults.clear();
  FCalcExceptionMsg.clear();
  // The sent texts are kept, but stay out of reach until the next finished calculation.
  EnableViewActions(false);
  switch (Message.CalcMessageStatus()) {
  case cmsFinishedOK:
    FCalcResults = Message.CalcResults();
    FSentToCalc = Message.SentToCalc();
    actViewSentToCalc->setEnabled(!FSentToCalc.isEmpty());
    actViewCalcResults->setEnabled(true);
    break;
  case cmsFinishedFailed:
    FCalcExceptionMsg = Message.ExceptionMsg();
    FSentToCalc = Message.SentToCalc();
    actViewSentToCalc->setEnabled(!FSentToCalc.isEmpty());
    actViewCalcErrorMessage->setEnabled(true);
    break;
  case cmsCalcNeeded:
  case cmsCalcStarted:
    break;
  }
  // A test tool must not break the calculation road: what fails here is reported on its own.
  if (FfrmXmlCompare && FfrmXmlCompare->isVisible())
    Contain(QStringLiteral("RefreshCompare"), [this] { CompareSourceAndGenerated(); });
}
