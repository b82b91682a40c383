// Sections 25 and 26 of the SAP 2001 print: the SAP summary certificate and the covering letter
// to the client.

#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uPrintGeometry.h"
#include "uPrinting.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uSap2001Print.h"
#include "uUvalueAndSAPProject.h"
#include "uUvalueReportItems.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

using namespace sap2001print;

namespace {

constexpr const char *VersionText = "6.04";

// A signature picture larger than this is not drawn: it is a few centimetres on paper.
constexpr qint64 MaxSignatureBytes = 16 * 1024 * 1024;
// Applies to each side on its own and is inclusive: 10000 by 10000 passes, 10001 by 1 does not.
constexpr int MaxSignaturePixels = 10000;

void SetSize(int Size) {
  const TPrintFontSpec font = PrintFont();
  SetPrintFont(font.Name, font.Style, Size);
}

// Measuring has a lasting effect: the font stays at this size, so a call also chooses the size of
// the text drawn after it.
double LineOf(int Size) {
  SetSize(Size);
  return PrintTextHeight(QStringLiteral("Xy"));
}

// Draws without moving any cursor, so callers step their own position. The previous alignment is
// put back.
void Centred(const QString &Text, double X, double Y) {
  TPrintState &s = PrintState();
  const TTextAlign align = s.TextAlign;
  s.TextAlign = TTextAlign::Centre;
  PrintText(Text, -1, false, X, Y);
  s.TextAlign = align;
}

// The signature file: as named, else in the user data folder, else in the program folder.
QString FindSignatureFile(const QString &Name) {
  // The first existing file wins, and a folder of that name does not count. A blank name, or no
  // match, gives an empty result that ReadSignature turns into no picture.
  if (Name.trimmed().isEmpty())
    return QString();
  const QString tries[] = {Name, TQelFilenames::JoinPath(TQelFilenames::UserDataDirectory(), Name),
                           ExeFolder() + Name};
  for (const QString &f : tries)
    if (QFileInfo(f).isFile())
      return f;
  return QString();
}

// A picture the size of a signature, or nothing: a missing, broken or oversized file only
// leaves the picture out.
QImage ReadSignature(const QString &File) {
  // The cheap tests come first: bytes on disk here, then the pixel size the reader reports, and
  // only then the full load. A format that reports no size gets past the pixel test.
  if (File.isEmpty() || QFileInfo(File).size() > MaxSignatureBytes)
    return QImage();
  QImageReader reader(File);
  const QSize size = reader.size();
  if (size.isValid() && (size.width() > MaxSignaturePixels || size.height() > MaxSignaturePixels))
    return QImage();
  // Load errors end here as a null picture, so a bad signature file cannot stop the certificate
  // from printing.
  try {
    TQelLogo logo(File);
    return logo.LogoPicture();
  } catch (const std::exception &) {
    return QImage();
  }
}

} // namespace

// Places the picture from the settings' millimetre position and width, independent of the text
// cursor. The height is not a setting but follows from the picture's own proportions. With no
// canvas or no usable picture, nothing is drawn.
void DrawSAPSummarySignature() {
  TPrintState &s = PrintState();
  const TQelSettings &q = QelSettings();
  const QImage picture = ReadSignature(FindSignatureFile(q.SigFileName));
  QPainter *p = s.PrintCanvas;
  if (picture.isNull() || !p || picture.width() <= 0)
    return;
  const double left = MMToInches(q.mmSigLeft) * s.PixelsPerInchX;
  const double top = MMToInches(q.mmSigTop) * s.PixelsPerInchY;
  const double right = left + MMToInches(q.mmSigWidth) * s.PixelsPerInchX;
  // The wanted width divided by the picture's natural width at the device resolution. At 300
  // pixels per inch, a picture 600 by 200 pixels is 2 inches wide; for a wanted width of 25.4 mm
  // the scale is 0.5, giving 300 by 100 pixels.
  const double scale = MMToInches(q.mmSigWidth) / (double(picture.width()) / s.PixelsPerInchX);
  const double bottom = top + picture.height() * scale;
  // A QRect built from two points includes both, hence the minus one: a left of 100 and a right of
  // 400 cover pixels 100 to 399, which is 300 wide.
  p->drawImage(QRect(QPoint(int(left), int(top)), QPoint(int(right) - 1, int(bottom) - 1)),
               picture);
}

// Lays the certificate out with a local y in inches and hands it to the shared cursor only near
// the end. The result is FirstOnPage, so the certificate fits only as the start of a page.
bool PrintSAPSummary2001(int Page) {
  TPrintState &s = PrintState();
  const TPrintFontSpec font = PrintFont();
  SetPrintFont(font);
  s.TextAlign = TTextAlign::Left;
  // A counting pass needs only the answer, so it leaves before anything is drawn and before the
  // dwelling is needed.
  if (s.CountingOnly)
    return s.FirstOnPage;
  if (QelSettings().PrintHeader && !s.SelectorMode && Page == 1)
    PrintCompanyDetails();
  TDwelling &d = Dwelling();
  const double offset = GetPrinterOffsetX();
  double h = LineOf(24);
  double x = s.PageWidthInches / 2 - offset;
  double y = TopMarginInches(false) + 0.5;
  Centred(QStringLiteral("SAP SUMMARY"), x, y);
  // The step uses the height of the line just drawn, and only then is h measured again for the
  // next size. Swapping these two would space the large heading by the smaller font.
  y += h;
  h = LineOf(12);
  y += h;
  Centred(QStringLiteral("This is to certify that the dwelling specified below has the following "
                         "Energy Rating"),
          x, y);
  y += h;
  Centred(QStringLiteral("calculated using the Government's Standard Assessment Procedure (SAP)"),
          x, y);
  y += 2 * h;
  h = LineOf(24);
  Centred(Format("SAP Rating = %s  CI Index = %s", d.getSAPratingAsStr(),
                 d.getCarbonIndexRatingAsStr()),
          x, y);
  y += h;
  h = LineOf(12);
  y += h / 2;
  Centred(QStringLiteral("The SAP rating is expressed on a scale of 1 to 120;"), x, y);
  y += h;
  Centred(QStringLiteral("the higher the rating the better the standard."), x, y);
  y += 1.5 * h;

  // Remembered so that the right-hand block can start level with the left-hand one, however many
  // client lines that prints.
  const double blockTop = y;
  x = (s.PageWidthInches - offset) * 0.25;
  Centred(Format("House type : %s", d.HouseType()), x, y);
  y += 2 * h;
  // Looks ahead through the client lines so that the caption is not printed over an empty list.
  bool anyClient = false;
  for (const QString &line : d.BuildingClient)
    anyClient = anyClient || !line.isEmpty();
  if (anyClient) {
    Centred(QStringLiteral("Client:-"), x, y);
    y += h;
    for (const QString &line : d.BuildingClient)
      if (!line.isEmpty()) {
        Centred(line, x, y);
        y += h;
      }
  }
  y += h;

  y = blockTop;
  x = (s.PageWidthInches - offset) * 0.75;
  Centred(QStringLiteral("Plot / Drawing Number :"), x, y);
  y += 2 * h;
  // The number is wrapped inside the right half with half an inch free on each side: on a page 8
  // inches wide it starts at 4.5 and may be 3 inches wide.
  if (!d.PlotNumber.trimmed().isEmpty())
    PrintWrappedTextLeading(y, d.PlotNumber.trimmed(), true, s.PageWidthInches / 2 + 0.5,
                            s.PageWidthInches / 2 - 1, pfCentre);
  // The caption waits for the first line that has text, so a project without any gets no caption.
  bool captioned = false;
  for (const QString &line : d.BuildingProjectStrs)
    if (!line.isEmpty()) {
      if (!captioned) {
        Centred(QStringLiteral("Project:-"), x, y);
        y += h;
        captioned = true;
      }
      Centred(line, x, y);
      y += h;
    }

  // The closing statements start at a fixed height, not below the two blocks, so their place does
  // not depend on the number of client or project lines.
  y = 8.0;
  s.TextAlign = TTextAlign::Left;
  PrintWrappedText(y,
                   QStringLiteral("This SAP rating and Summary were produced using Version, ") +
                       QLatin1Char(' ') + QString::fromLatin1(VersionText) + QLatin1Char(' ') +
                       QStringLiteral("using data input by the following competent person:-"),
                   true, 1, s.PageWidthInches - 2, pfCentre);
  y += h;
  Centred(QStringLiteral("Signature : "), s.PageWidthInches * 0.25, y);
  Centred(Format("Date : %s", d.BuildingProjectDate), s.PageWidthInches * 0.75, y);
  y += 2 * h;
  Centred(Format("Reference / Summary Number : %s", d.BuildingProjectRef), s.PageWidthInches / 2,
          y);
  y += 2 * h;
  PrintWrappedText(
      y,
      ProgramTitle() + QLatin1Char(' ') + QString::fromLatin1(VersionText) + QLatin1Char(' ') +
          QStringLiteral("has been approved by the BRE for the calculation of energy "
                         "ratings calculated using the") +
          QLatin1Char(' ') + QStringLiteral("Government's Standard Assessment Procedure (SAP)."),
      true, 1, s.PageWidthInches - 2, pfCentre);
  // The shared cursor takes over the local position. The original font comes back next, and the
  // line height is measured again, because the layout above left the size at 12.
  s.PrintY = y;
  SetPrintFont(font);
  s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
  AdvancePrintLine(1);
  DrawSAPSummarySignature();
  return s.FirstOnPage;
}

// Unlike the summary, the letter moves the shared cursor directly and sets its own margins in
// centimetres: 2.54 cm from the top is 1 inch. It too counts as fitting only at the start of a
// page.
bool PrintCoveringLetter2001() {
  TPrintState &s = PrintState();
  const TPrintFontSpec font = PrintFont();
  SetPrintFont(font);
  s.TextAlign = TTextAlign::Left;
  s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
  TDwelling &d = Dwelling();
  const double x = CmToInch(3.17);
  s.PrintY = CmToInch(2.54);
  // Spacing is in multiples of the line height measured above, so the gaps follow the chosen font
  // size. The text helper does not advance by itself and needs a following call to this one.
  const auto down = [&](double n) { s.PrintY += n * s.LineHeight; };
  const auto text = [&](const QString &t) { PrintText(t, -1, false, x, s.PrintY); };
  const auto wrapped = [&](const QString &t) {
    PrintWrappedText(s.PrintY, t, true, x, s.PageWidthInches - x - RightMarginInches(false),
                     pfLeft);
  };
  // With no project open the reference stays empty. Otherwise the file name is shown without its
  // folder.
  const QString file =
      CurrentProject ? QFileInfo(CurrentProject->ProjectFileName).fileName() : QString();
  text(Format("Our ref.: SAP No. %s", file));
  down(2);
  text(d.BuildingProjectDate);
  down(2);
  text(Format("Tel: - %s", d.ClientTel));
  down(2);
  for (const QString &line : d.BuildingClient)
    if (!line.isEmpty()) {
      text(line);
      down(1);
    }
  down(2);
  text(QStringLiteral("Dear Sir/ madam"));
  down(2);
  SetPrintFont(font.Name, font.Style | TFontStyle::Bold | TFontStyle::Underline, font.Size);
  // Only the first project line becomes the subject, whereas the summary lists all that have text.
  wrapped(Format("Re: %s", d.BuildingProjectStrs[0]));
  SetPrintFont(font);
  down(2);
  wrapped(QStringLiteral(
      "We enclose for your attention the SAP rating for the above mentioned project."));
  down(2);
  // The figure beside the rating is the Carbon Index the summary shows, and is named so.
  wrapped(Format("The SAP rating for this dwelling is %s and the Carbon Index is %s.",
                 d.getSAPratingAsStr(), d.getCarbonIndexRatingAsStr()));
  down(2);
  wrapped(QStringLiteral(
      "Should there be any amendments to the building, insulation or heating specification we "
      "recommend that the SAP rating is recalculated as this may affect the SAP rating and "
      "Carbon Index."));
  down(2);
  wrapped(QStringLiteral("Copies of the enclosed documents should be forwarded to your Local "
                         "Authority Building Control Department."));
  down(2);
  wrapped(QStringLiteral("If there are any queries or if we can be of any further assistance, "
                         "please do not hesitate to contact us."));
  down(7);
  // The line height is not measured again for bold, so the spacing stays that of the normal font.
  // The saved font must be restored afterwards because the setting is shared.
  SetPrintFont(font.Name, font.Style | TFontStyle::Bold, font.Size);
  text(QStringLiteral("On behalf of:"));
  down(1);
  text(QStringLiteral("Brantholm Building Technical Services Department"));
  down(1);
  SetPrintFont(font);
  down(1);
  return s.FirstOnPage;
}
