#pragma once
// The items that frame a U-value report page: the identity items of the selected company-
// details set (logos, date, project items, company name and address, competent-member badge),
// the watermark text, the footer and the disclaimer page. Positions kept in millimetres in the
// set are canvas positions from the top-left corner of the printable area. Every item measures
// in the counting run and draws only on a real page.

#include <QColor>
#include <QImage>
#include <QString>
#include <functional>
#include <optional>

class TConstruction;
class TUvalueAndSAPProject;

// A logo picture loaded from its file; raises std::runtime_error when the file cannot be read.
class TQelLogo {
public:
  explicit TQelLogo(const QString &aLogoFilename);
  const QString &LogoFilename() const { return FLogoFilename; }
  const QImage &LogoPicture() const { return FLogoPicture; }

private:
  QString FLogoFilename;
  QImage FLogoPicture;
};

// The selected U-value competent member, as the badge prints it.
struct TReportCompetentMember {
  int Id = 0;
  QString MembershipNumber;
  QString Name;
};
// The competent-members data live above this library; the application registers how to read
// the selected member. Without one no badge is drawn.
using TSelectedMemberAccessor = std::function<std::optional<TReportCompetentMember>()>;
void SetSelectedCompetentMemberAccessor(TSelectedMemberAccessor Accessor);
// The selected member through the accessor; none without one.
std::optional<TReportCompetentMember> SelectedCompetentMember();

// The first of Name as given, the user data folder + name and the program folder + name that
// exists; empty when none does, with the last path tried in LastTried.
QString FindReportPicture(const QString &Name, QString *LastTried = nullptr);

// A missing or unreadable picture is told once per report, not once per page call: the
// counting run starts a new report and forgets what was told.
void ForgetReportPictureMessages();

void PrintHeaderLogo();
void PrintFooterLogo();
void PrintHeaderDate();
void PrintProjectItemsBlock(TUvalueAndSAPProject *Project);
void PrintCompanyDetails();
void PrintCompetentMemberBadge();
void PrintTIMSALogo();
void PrintWhiteText(const QString &Text, double X, double Y);
void PrintWatermarkText(const QString &Text, int Angle, int FontSize);
void PrintShadedRect(const QColor &Colour, double X1, double Y1, double X2, double Y2);
// The U-value disclaimer of the selected set, else the default one; trimmed.
QString UvalueDisclaimerText();
// The footer; the disclaimer stands in it unless the plan has a disclaimer page.
void PrintPageFooter(int Page, int ReportKind, TConstruction *Construction,
                     TUvalueAndSAPProject *Project);
void PrintDisclaimerPage();

// Section of the main ini file holding the U-value print settings ("Sections To Print").
inline constexpr const char *UvaluePrintSettingsSection = "Vuvazavi";

// The watermark options of the U-value report. The program options keep the picture watermark
// and the default watermark text in section "SAP_2"; the text choice of "Sections To Print", in
// the print settings, holds once made.
struct TUvalueWatermarkOptions {
  bool PrintUvalueWatermark = false;
  bool PrintUvalueWatermarkTextBool = false;
  QString PrintUvalueWatermarkText = QStringLiteral("DRAFT");
  int PrintUvalueWatermarkTextAngle = 45; // [degrees]
  int PrintUvalueWatermarkTextSize = 80;  // [pt]
};
TUvalueWatermarkOptions ReadUvalueWatermarkOptions();
