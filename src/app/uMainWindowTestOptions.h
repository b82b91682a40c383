#pragma once
// The controls of the main window's "Test Options" card (reachable with the test ini only):
// BRE test mode with its product reload, BRE test dwellings from the program's "XML" folder,
// the development calculation endpoint, the test portal, the SAP test flag and a test event.

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;
class TBRELists;

struct TTestOptionsControls {
  QCheckBox *cbShowSapTestToolbar = nullptr; // "Show SAP test toolbar"
  QPushButton *btnSendErrorMessage = nullptr;
  QWidget *pnlBreTestOptions = nullptr; // "BRE Test Options"
  QCheckBox *cbAddClientIfMissing = nullptr;
  QCheckBox *cbIgnoreAnomaly = nullptr;
  QGroupBox *rgBreTestMode = nullptr; // "BRE Test Mode": Off, SAP 10, SAP 10.3
  QButtonGroup *BreTestModeButtons = nullptr;
  QGroupBox *gbAddBreTest = nullptr; // "Add a BRE test"
  QComboBox *cbBreTestFiles = nullptr;
  QLabel *lblBreTestFilesMissing = nullptr;
  QPushButton *btnAddBreTest = nullptr;
  QButtonGroup *CountryButtons = nullptr; // England, Scotland, Wales
  QCheckBox *cbUseDevCalcEndpoint = nullptr;
  QCheckBox *cbUseTestPortal = nullptr;
  TBRELists *BRELists = nullptr; // owned by the main window's controls
};

// The marker of an installed set of test files: the first English test case.
inline constexpr const char *BreTestMarkerFile =
    "EN-1a-SAP10-dwelling Type 1 - Detached medium size_EPC.xml";
// A BRE test file above this size is refused before it is read [bytes].
inline constexpr long long MaxBreTestFileBytes = 16LL * 1024 * 1024;
