#pragma once
// The 20 company identity sets that reports print (name, address, logos and their placement,
// disclaimers, date and project-item blocks), the two default disclaimers, and how they are
// stored: section "SAP_2" of the main ini file, set 1 under the plain keys and set n (2 to 20)
// under the key followed by "_n"; disclaimer texts in the files "SAPDisclaimer-n" and
// "UvalueDisclaimer-n" (n = 1 to 20) and "...-Default" in the folder of the ini file.
// Program-wide, GUI thread only.

#include <QString>
#include <array>

class TMemIniFile;

struct CompanyDetailsForPrintRecord {
  QString CompanyName;
  QString CompanyAddress;
  QString CompanyAddress2;
  QString CompanyTown;
  QString CompanyNumbers;
  QString zCompanyemail;
  QString CompanyOtherDetails;
  bool PrintCompanyDetails = true;
  bool PrintConstructionDate = true;
  QString DisclaimerSAPText;
  int DisclaimerSAPFontSize = 8; // [pt]
  QString DisclaimerUvalueText;
  int DisclaimerUvalueFontSize = 8; // [pt]
  QString LogoFileName;
  int mmLogoTop = 20;    // [mm]
  int mmLogoLeft = 20;   // [mm]
  int mmLogoWidth = 65;  // [mm]
  int mmAddressTop = 10; // [mm]
  int mmAddressCL = 160; // [mm]
  bool PrintHeaderLogoOnAllPages = false;
  int mm_UCM_Top = 40; // [mm]
  int mm_UCM_CL = 150; // [mm]
  bool UvalueDisclaimerOnLastPage = false;
  QString FooterLogoFileName;
  int mmFooterLogoTop = 260;       // [mm]
  int mmFooterLogoLeft = 50;       // [mm]
  int mmFooterLogoWidth = 200;     // [mm]
  int mmFooterDisclaimerTop = 280; // [mm]
  bool PrintDate = false;
  bool PrintDateOnAllPages = false;
  bool DateIncludeTime = false;
  int DateFontColourCode = 0;
  int DateFontSize = 10; // [pt]
  QString DateFontName = QStringLiteral("Arial");
  int mmDateTop = 50;   // [mm]
  int mmDateLeft = 150; // [mm]
  bool PrintProjectItems = false;
  bool PrintProjectItemsOnAllPages = false;
  int ProjectItemsFontSize = 10; // [pt]
  int mmProjectItemsTop = 10;    // [mm]
  int mmProjectItemsLeft = 10;   // [mm]
};

inline constexpr int CompanyDetailsSetCount = 20;

// The sets, numbered 1 to 20 at the interface.
class TCompanyDetailsArray {
public:
  // Raises std::out_of_range outside 1 to 20.
  CompanyDetailsForPrintRecord &operator[](int SetNo);
  const CompanyDetailsForPrintRecord &operator[](int SetNo) const;

private:
  std::array<CompanyDetailsForPrintRecord, CompanyDetailsSetCount> FSets;
};

TCompanyDetailsArray &CompanyDetailsArray();
// The set (1 to 20) that U-value reports print; initially 1.
int &CompanyDetailsIndex();
// The set of CompanyDetailsIndex; set 1 when the index is out of range.
CompanyDetailsForPrintRecord &SelectedCompanyDetails();
QString &DefaultSAPDisclaimer();
QString &DefaultUvalueDisclaimer();

// The ini key of a set field: the base key for set 1, "Key_n" for set n.
QString CompanyDetailsKey(const QString &BaseKey, int SetNo);
// Full path of a disclaimer file beside the ini file ("SAPDisclaimer-3",
// "UvalueDisclaimer-Default").
QString DisclaimerFileName(const TMemIniFile &Ini, const QString &Name);

// The notice left in the old per-set ini keys once the disclaimers moved to their files.
inline constexpr const char *DisclaimerMovedNotice =
    "Disclaimer moved to external file. Please update your version of QEL Vuvazavi";

class TReadIdentityDetails {
public:
  // Fills the 20 sets and the two default disclaimers from the main ini and the disclaimer
  // files beside it. Missing keys take their defaults; a disclaimer file that exists replaces
  // the ini value.
  static void Read(const TMemIniFile &MainIni);
};

// Writes every set's keys and disclaimer files, the default disclaimer files and the options
// that apply to all sets (PrintUvalueDisclaimer, PrintHeader, OmitFilenameOnPrintout); the ini
// is changed in memory, the caller saves it. Disclaimer files are written whole as UTF-8 without
// a byte-order mark; raises EIniFileException when one cannot be written.
void SaveIdentities(TMemIniFile &MainIni);

// A disclaimer file's text: by its byte-order mark, else UTF-8 when valid, else Windows-1252.
QString DecodeDisclaimerText(const QByteArray &Bytes);
