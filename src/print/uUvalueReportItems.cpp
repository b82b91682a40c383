/*
 * Draws the parts of a report page that have set places of their own: logos, date, project items,
 * company details, member badge, watermark and footer, as well as the disclaimer page. Places and
 * sizes come mainly from the selected company details, in millimetres, and are turned into inches
 * for the shared print state. Pictures are looked up, loaded through TQelLogo and scaled onto the
 * canvas, and a problem with a named picture is told once until ForgetReportPictureMessages clears
 * the list. Routines that change colour or alignment set them back before they return, so the
 * running text can go on.
 */
#include "uUvalueReportItems.h"

#include "WyAppVerInfo.h"
#include "uCompanyDetails.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uIniFile.h"
#include "uPrintGeometry.h"
#include "uPrintReport.h"
#include "uPrinting.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uUvalueAndSAPProject.h"
#include "uUvalueReport.h"
#include "uUvalueReportSections.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <stdexcept>

namespace {

// Empty until SetSelectedCompetentMemberAccessor is called; while it is empty no badge is printed.
TSelectedMemberAccessor gSelectedMember;
// Picture messages already shown in this report: every page call asks for its pictures again.
QSet<QString> gToldPictureMessages;

// The whole message text is the key, so two missing pictures with different paths give two
// warnings, while the same one on ten pages gives one.
void TellOncePerReport(const QString &Text) {
  if (gToldPictureMessages.contains(Text))
    return;
  gToldPictureMessages.insert(Text);
  PromptWarning(Text);
}

// Draws a picture stretched to Width inches at (X, Y), keeping its aspect ratio.
void PlacePicture(const QImage &Picture, double X, double Y, double Width) {
  const TPrintState &s = PrintState();
  // Nothing is drawn in the counting run or without a canvas. The checks on width and resolution
  // also keep the divisions below from dividing by zero.
  if (s.CountingOnly || !s.PrintCanvas || Picture.isNull() || Picture.width() <= 0 ||
      s.PixelsPerInchX <= 0)
    return;
  // The scale is the wanted width over the picture's natural width on this device. A picture of
  // 600 by 300 pixels at 300 pixels per inch is 2 inches wide; for a Width of 1 the scale is 0.5,
  // and it is drawn 300 by 150 pixels.
  const double scale = Width / (double(Picture.width()) / s.PixelsPerInchX);
  const int left = static_cast<int>(Trunc(X * s.PixelsPerInchX));
  const int top = static_cast<int>(Trunc(Y * s.PixelsPerInchY));
  const int width = static_cast<int>(Trunc(Width * s.PixelsPerInchX));
  const int height = static_cast<int>(Trunc(Picture.height() * scale));
  s.PrintCanvas->drawImage(QRect(left, top, width, height), Picture);
}

// Looks the picture up, loads and places it; tells the user when it is missing or unreadable.
void PrintNamedPicture(const QString &Name, double X, double Y, double Width) {
  // A blank name means that no picture was chosen, so it passes without a warning.
  if (Name.trimmed().isEmpty())
    return;
  QString lastTried;
  const QString file = FindReportPicture(Name, &lastTried);
  if (file.isEmpty()) {
    TellOncePerReport(Format("Image not found (%s)", lastTried));
    return;
  }
  try {
    // The constructor throws when the file cannot be read. Catching that here lets the page go on
    // without the picture.
    const TQelLogo logo(file);
    PlacePicture(logo.LogoPicture(), X, Y, Width);
  } catch (const std::exception &e) {
    TellOncePerReport(Format("%s (%s)", QString::fromUtf8(e.what()), file));
  }
}

// The set's disclaimer position when the block stands wholly above the footer's lines or
// wholly below them on the paper; otherwise the block is raised to end just above the
// "Page x of y" line (the default 280 mm would put it across that line).
double DisclaimerTopClearOfFooter(double Top, const QString &Text, double FooterTop,
                                  double FooterBottom) {
  const TPrintState &s = PrintState();
  double bottom = Top;
  // With false as the third argument the text is just measured: bottom moves down by the height of
  // the wrapped block and nothing is drawn.
  PrintWrappedText(bottom, Text, false, LeftMarginInches(false), 0, pfCentre);
  const double gap = MMToInches(1);
  if (bottom <= FooterTop - gap)
    return Top;
  // Below the footer the block must also end on the paper, otherwise it is raised like one that
  // crosses the footer.
  if (Top >= FooterBottom + gap && bottom <= s.PageHeightInches)
    return Top;
  // With the footer at 11.0, a gap of 0.04 and a block 0.5 high, the text starts at 10.46,
  // whatever Top was.
  return FooterTop - gap - (bottom - Top);
}

// Falls back to the program's title when the version details cannot be read, so the footer still
// names the product.
QString ProductNameAndVersion() {
  try {
    return TVersionInfo(nullptr, ProgramFileName(), ProgramVersionBlock())
        .GetProductNameAndVersion();
  } catch (const std::exception &) {
    return ProgramTitle().trimmed();
  }
}

} // namespace

TQelLogo::TQelLogo(const QString &aLogoFilename) : FLogoFilename(aLogoFilename) {
  QImageReader reader(aLogoFilename);
  // JPEG pictures carry their orientation in the file.
  reader.setAutoTransform(true);
  // The orientation option has to be set before this read, as it is applied while the picture is
  // loaded.
  FLogoPicture = reader.read();
  // Throwing here means that a TQelLogo that exists holds a picture that could be read; callers
  // need no test for null, but must catch.
  if (FLogoPicture.isNull())
    throw std::runtime_error(reader.errorString().toStdString());
}

// To be called when a new report begins. Without it a picture that is still missing would not be
// mentioned again.
void ForgetReportPictureMessages() {
  gToldPictureMessages.clear();
}

// Replaces the accessor used by the badge. An empty accessor turns the badge off.
void SetSelectedCompetentMemberAccessor(TSelectedMemberAccessor Accessor) {
  gSelectedMember = std::move(Accessor);
}

// Gives no member when no accessor is set, so callers need not tell that case from one where
// nobody is selected.
std::optional<TReportCompetentMember> SelectedCompetentMember() {
  return gSelectedMember ? gSelectedMember() : std::nullopt;
}

// Tries the name as given, then in the user data directory, then in the program directory; the
// first that is a file wins. A user's own picture therefore hides one of the same name that comes
// with the program.
QString FindReportPicture(const QString &Name, QString *LastTried) {
  const QString candidates[] = {Name,
                                TQelFilenames::JoinPath(TQelFilenames::UserDataDirectory(), Name),
                                TQelFilenames::JoinPath(TQelFilenames::ProgramDirectory(), Name)};
  for (const QString &candidate : candidates) {
    // Set before the test, so after a failed search it holds the program directory path, which the
    // warning shows. Callers may pass null.
    if (LastTried)
      *LastTried = candidate;
    if (!candidate.isEmpty() && QFileInfo(candidate).isFile())
      return candidate;
  }
  return {};
}

// Position and width come from the settings in millimetres; the height follows from the picture's
// proportions.
void PrintHeaderLogo() {
  const CompanyDetailsForPrintRecord &set = SelectedCompanyDetails();
  PrintNamedPicture(set.LogoFileName, MMToInches(set.mmLogoLeft), MMToInches(set.mmLogoTop),
                    MMToInches(set.mmLogoWidth));
}

void PrintFooterLogo() {
  const CompanyDetailsForPrintRecord &set = SelectedCompanyDetails();
  PrintNamedPicture(set.FooterLogoFileName, MMToInches(set.mmFooterLogoLeft),
                    MMToInches(set.mmFooterLogoTop), MMToInches(set.mmFooterLogoWidth));
}

// Prints the moment of printing, not a date stored with the project, and leaves PrintY alone.
void PrintHeaderDate() {
  const CompanyDetailsForPrintRecord &set = SelectedCompanyDetails();
  if (!set.PrintDate)
    return;
  TPrintState &s = PrintState();
  const TTextAlign align = s.TextAlign;
  s.TextAlign = TTextAlign::Left;
  SetPrintFont(set.DateFontName, TFontStyle::Bold, set.DateFontSize);
  s.LineHeight = PrintTextHeight("Xy");
  // Just code 1 changes the colour to white. It is set back to black further down for either code.
  if (set.DateFontColourCode == 1)
    s.FontColour = Qt::white;
  const QDateTime now = QDateTime::currentDateTime();
  const QString text = set.DateIncludeTime ? now.toString(QStringLiteral("dd/MM/yyyy hh:mm"))
                                           : now.toString(QStringLiteral("dd/MM/yyyy"));
  PrintText(text, -1, false, MMToInches(set.mmDateLeft), MMToInches(set.mmDateTop));
  s.FontColour = Qt::black;
  s.TextAlign = align;
}

void PrintProjectItemsBlock(TUvalueAndSAPProject *Project) {
  const CompanyDetailsForPrintRecord &set = SelectedCompanyDetails();
  if (!set.PrintProjectItems)
    return;
  TPrintState &s = PrintState();
  const TTextAlign align = s.TextAlign;
  s.TextAlign = TTextAlign::Left;
  const TPrintFontSpec font = PrintFont();
  const int size = set.ProjectItemsFontSize;
  const double x0 = MMToInches(set.mmProjectItemsLeft);
  const double y0 = MMToInches(set.mmProjectItemsTop);
  // The distance to the values grows with the font: size 10 puts them 1 inch to the right of the
  // labels, size 12 puts them at 1.2 inches.
  const double valueX = x0 + size * 0.1;
  SetPrintFont(font.Name, TFontStyle::Bold, size);
  s.LineHeight = PrintTextHeight("Xy");
  // Uses the bold line height measured just above, so the second row sits one and a half lines
  // below the first.
  const double y1 = y0 + 1.5 * s.LineHeight;
  // Without a project the two labels are still printed, with empty values.
  const QString ref = Project ? Project->ProjectRef : QString();
  const QString description = Project ? Project->ProjectDescription : QString();
  SetPrintFont(font.Name, {}, size);
  PrintText(QStringLiteral("Project Number"), -1, false, x0, y0);
  PrintText(QStringLiteral("Project Name"), -1, false, x0, y1);
  SetPrintFont(font.Name, TFontStyle::Bold, size);
  PrintText(ref, -1, false, valueX, y0);
  PrintText(description, -1, false, valueX, y1);
  s.FontColour = Qt::black;
  s.TextAlign = align;
}

// Prints the name and address lines around a centre line. It keeps its own y, so PrintY is not
// moved, but PrintX, font and line height are left changed for the caller to set.
void PrintCompanyDetails() {
  const CompanyDetailsForPrintRecord &set = SelectedCompanyDetails();
  if (!set.PrintCompanyDetails)
    return;
  TPrintState &s = PrintState();
  const TTextAlign align = s.TextAlign;
  s.TextAlign = TTextAlign::Centre;
  const TPrintFontSpec font = PrintFont();
  SetPrintFont(font.Name, TFontStyle::Bold, 13);
  s.LineHeight = PrintTextHeight("Xy");
  double y = MMToInches(set.mmAddressTop);
  s.PrintX = MMToInches(set.mmAddressCL);
  PrintText(set.CompanyName, -1, false, s.PrintX, y);
  y += s.LineHeight;
  SetPrintFont(font.Name, {}, 10);
  s.LineHeight = PrintTextHeight("Xy");
  for (const QString *line : {&set.CompanyAddress, &set.CompanyAddress2, &set.CompanyTown,
                              &set.CompanyNumbers, &set.zCompanyemail, &set.CompanyOtherDetails}) {
    // Empty lines are not skipped, so a missing address line leaves a gap and the lines below it
    // keep their places.
    PrintText(*line, -1, false, s.PrintX, y);
    y += s.LineHeight;
  }
  s.TextAlign = align;
}

// Draws the badge picture and writes the member's number and name over it in white.
void PrintCompetentMemberBadge() {
  if (!gSelectedMember)
    return;
  const std::optional<TReportCompetentMember> member = gSelectedMember();
  // An id of 0 or less counts as no member selected.
  if (!member || member->Id <= 0)
    return;
  const CompanyDetailsForPrintRecord &set = SelectedCompanyDetails();
  const QString picture = TQelFilenames::JoinPath(TQelFilenames::ProgramDirectory(),
                                                  QStringLiteral("U-Value icon.jpg"));
  if (!QFileInfo(picture).isFile()) {
    TellOncePerReport(Format("Image not found (%s)", picture));
  } else {
    try {
      const TQelLogo logo(picture);
      PlacePicture(logo.LogoPicture(), MMToInches(set.mm_UCM_CL), MMToInches(set.mm_UCM_Top),
                   MMToInches(50));
    } catch (const std::exception &e) {
      TellOncePerReport(Format("%s (%s)", QString::fromUtf8(e.what()), picture));
    }
  }
  TPrintState &s = PrintState();
  // The current font is kept because the badge text derives its style and size from it: a font of
  // 11 gives 8. It is put back at the end.
  const TPrintFontSpec previous = s.CanvasFont;
  SetPrintFont(QStringLiteral("Josefin Sans Thin"), previous.Style, previous.Size - 3);
  // The offsets are inches from the picture's top left corner. They suit its width of 50 mm, so
  // changing that width means changing these as well.
  const double x = MMToInches(set.mm_UCM_CL) + 0.7;
  const double y = MMToInches(set.mm_UCM_Top) + 0.55;
  PrintWhiteText(Format("Number %s", member->MembershipNumber), x, y);
  PrintWhiteText(Format("  %s", member->Name), x, y + 0.1);
  SetPrintFont(previous);
}

void PrintTIMSALogo() {
  const TQelSettings &settings = QelSettings();
  const QString &name = settings.TIMSAFileName;
  // The name is used as it stands, without the search in FindReportPicture, and a missing file is
  // passed over without a warning.
  if (name.trimmed().isEmpty() || !QFileInfo(name).isFile())
    return;
  try {
    const TQelLogo logo(name);
    PlacePicture(logo.LogoPicture(), MMToInches(settings.mmTIMSALeft),
                 MMToInches(settings.mmTIMSATop), MMToInches(settings.mmTIMSAWidth));
  } catch (const std::exception &) {
    // An unreadable TIMSA picture is left out like a missing one.
  }
}

// Colour is switched just around the output and ends up black, whatever it was before.
void PrintWhiteText(const QString &Text, double X, double Y) {
  TPrintState &s = PrintState();
  if (s.CountingOnly)
    return;
  s.FontColour = Qt::white;
  PrintTextOut(Text, X, Y);
  s.FontColour = Qt::black;
}

void PrintWatermarkText(const QString &Text, int Angle, int FontSize) {
  TPrintState &s = PrintState();
  s.FontColour = QColor(192, 192, 192);
  const TPrintFontSpec font = PrintFont();
  SetPrintFont(font.Name, TFontStyle::Bold, FontSize);
  const double h = PrintTextHeight("Xy");
  s.TextAlign = TTextAlign::Centre;
  // Half the text height is taken off the middle of the page. On a page 8.27 wide and 11.69 high,
  // with text 0.9 high, the point is 3.685 across and 4.33 down.
  PrintRotatedText(Angle, Text, s.PageWidthInches / 2 - h / 2, s.PageHeightInches / 2.7);
  s.FontColour = Qt::black;
  // Alignment ends as left and colour as black, not as they were before the call; the font is the
  // one that is restored.
  s.TextAlign = TTextAlign::Left;
  SetPrintFont(font);
}

void PrintShadedRect(const QColor &Colour, double X1, double Y1, double X2, double Y2) {
  TPrintState &s = PrintState();
  const int penWidth = s.PenWidth;
  const TPenKind penKind = s.PenKind;
  const QColor brushColour = s.BrushColour;
  const TBrushKind brushKind = s.BrushKind;
  // The clear pen leaves the rectangle without an outline. Pen and brush are saved above and put
  // back below, so lines drawn later keep their look.
  s.PenWidth = 0;
  s.PenKind = TPenKind::Clear;
  s.BrushColour = Colour;
  s.BrushKind = TBrushKind::Solid;
  PrintRectangle(X1, Y1, X2, Y2);
  s.PenWidth = penWidth;
  s.PenKind = penKind;
  s.BrushColour = brushColour;
  s.BrushKind = brushKind;
}

// The company's own text wins. One that holds nothing but blanks is trimmed to empty and gives way
// to the default.
QString UvalueDisclaimerText() {
  const QString own = SelectedCompanyDetails().DisclaimerUvalueText.trimmed();
  return own.isEmpty() ? DefaultUvalueDisclaimer().trimmed() : own;
}

// Position, alignment and font are saved first and restored at the end, so the footer can be
// printed while the page's text is still in progress. Construction and Project may be null; their
// texts are then left out.
void PrintPageFooter(int Page, int ReportKind, TConstruction *Construction,
                     TUvalueAndSAPProject *Project) {
  TPrintState &s = PrintState();
  const double savedX = s.PrintX;
  const double savedY = s.PrintY;
  const TTextAlign savedAlign = s.TextAlign;
  const TPrintFontSpec font = PrintFont();
  const CompanyDetailsForPrintRecord &set = SelectedCompanyDetails();

  SetPrintFont(font.Name, {}, 8);
  s.LineHeight = PrintTextHeight("Xy");
  s.TextAlign = TTextAlign::Left;
  // The footer starts five lines of 8 point text above the bottom edge of the paper.
  s.PrintY = s.PageHeightInches - 5 * s.LineHeight;
  const double footerTop = s.PrintY;

  const bool uvalueKind = IsUvalueReportKind(ReportKind);
  const QString product = uvalueKind ? ProductNameAndVersion() : QString();
  const QString reference =
      uvalueKind && Construction ? Construction->ConstructionProjectRef : QString();

  // The text is left aligned from this point, so "Page x of y" begins near the middle of the page
  // instead of being centred on it.
  s.PrintX = (s.PageWidthInches - RightMarginInches(true) - LeftMarginInches(true)) / 2 +
             LeftMarginInches(false);
  SetPrintFont(font.Name, TFontStyle::Bold, 8);
  PrintText(Format("Page %d of %d", Page, s.PageCount), -1, false, s.PrintX, s.PrintY);

  s.TextAlign = TTextAlign::Right;
  // With right alignment PrintX is the right-hand edge of the text. It stays in force for the
  // product line below.
  s.PrintX = s.PageWidthInches - RightMarginInches(false);
  PrintText(QStringLiteral("Quelmark, powered by Veltrane"), -1, false, s.PrintX, s.PrintY);

  QString fileText = Project ? Project->ProjectFileName : QString();
  // The construction's reference follows the file name, and just for the U-value kinds, as
  // reference is empty for the others.
  if (!reference.isEmpty())
    fileText += QStringLiteral(" ") + reference;

  SetPrintFont(font.Name, TFontStyle::Italic, 6);
  s.LineHeight = PrintTextHeight("Xy");
  // The step is measured in the 6 point font, so it is smaller than one and a half lines of the
  // row above.
  s.PrintY += 1.5 * s.LineHeight;
  PrintText(product, -1, false, s.PrintX, s.PrintY);

  s.TextAlign = TTextAlign::Left;
  SetPrintFont(font.Name, TFontStyle::Italic, 8);
  s.LineHeight = PrintTextHeight("Xy");
  // Shares its row with the product text: this one starts at the left margin, the other ends at
  // the right.
  if (!QelSettings().OmitFilenameOnPrintout)
    PrintText(Format("%s", fileText), -1, false, LeftMarginInches(false), s.PrintY);
  s.PrintY += s.LineHeight;
  s.PrintX = LeftMarginInches(false);

  const double footerBottom = s.PrintY;

  // The disclaimer goes in the footer just when the report plan has no pages set aside for it.
  if (uvalueKind && UvalueReportPlan().DisclaimerPages == 0) {
    s.PrintY = MMToInches(set.mmFooterDisclaimerTop);
    const QString disclaimer = UvalueDisclaimerText();
    if (!disclaimer.isEmpty()) {
      SetPrintFont(font.Name, {}, set.DisclaimerUvalueFontSize);
      // The disclaimer's font has to be set before this call, because the block's height is
      // measured with it.
      s.PrintY = DisclaimerTopClearOfFooter(s.PrintY, disclaimer, footerTop, footerBottom);
      PrintWrappedText(s.PrintY, disclaimer, true, LeftMarginInches(false), 0, pfCentre);
    }
  }
  PrintFooterLogo();

  SetPrintFont(font);
  s.PrintX = savedX;
  s.PrintY = savedY;
  s.TextAlign = savedAlign;
}

// Prints the disclaimer as a page of its own, starting below the header. The text is the one used
// in the footer, but left aligned.
void PrintDisclaimerPage() {
  TPrintState &s = PrintState();
  const TPrintFontSpec font = PrintFont();
  s.PrintY = GetHeaderBottom(false);
  s.TextAlign = TTextAlign::Left;
  SetPrintFont(font.Name, TFontStyle::Bold, 12);
  s.LineHeight = PrintTextHeight("Xy");
  PrintText(QStringLiteral("DISCLAIMER"), -1, false, LeftMarginInches(false), s.PrintY);
  SetPrintFont(font.Name, font.Style, SelectedCompanyDetails().DisclaimerUvalueFontSize);
  s.LineHeight = PrintTextHeight("Xy");
  // The distance is two lines of the disclaimer's font, not of the 12 point heading, so it follows
  // the chosen text size.
  s.PrintY += 2 * s.LineHeight;
  PrintWrappedText(s.PrintY, UvalueDisclaimerText(), true, LeftMarginInches(false), 0, pfLeft);
  SetPrintFont(font);
}

// Starts from the defaults in TUvalueWatermarkOptions and replaces those for which the ini file
// has a value.
TUvalueWatermarkOptions ReadUvalueWatermarkOptions() {
  static const QString options = QStringLiteral("SAP_2");
  const QString print = QString::fromLatin1(UvaluePrintSettingsSection);
  TUvalueWatermarkOptions w;
  const TMemIniFile ini(TQelFilenames::IniFileName());
  // The main switch is read from the options section alone; the settings after it look in the
  // print section first.
  w.PrintUvalueWatermark = ini.ReadBool(options, "PrintUvalueWatermark", w.PrintUvalueWatermark);
  // The inner read supplies the default for the outer one, so the order is print section, options
  // section, built-in default. An angle of 45 in the options section is used unless the print
  // section has the key too.
  const auto readBool = [&](const char *Key, bool Default) {
    return ini.ReadBool(print, Key, ini.ReadBool(options, Key, Default));
  };
  const auto readInteger = [&](const char *Key, int Default) {
    return ini.ReadInteger(print, Key, ini.ReadInteger(options, Key, Default));
  };
  w.PrintUvalueWatermarkTextBool =
      readBool("PrintUvalueWatermarkTextBool", w.PrintUvalueWatermarkTextBool);
  // Text follows the same order as the two helpers, written out here because it is the one string
  // setting.
  w.PrintUvalueWatermarkText = ini.ReadString(
      print, "PrintUvalueWatermarkText",
      ini.ReadString(options, "PrintUvalueWatermarkText", w.PrintUvalueWatermarkText));
  w.PrintUvalueWatermarkTextAngle =
      readInteger("PrintUvalueWatermarkTextAngle", w.PrintUvalueWatermarkTextAngle);
  w.PrintUvalueWatermarkTextSize =
      readInteger("PrintUvalueWatermarkTextSize", w.PrintUvalueWatermarkTextSize);
  return w;
}
