/*
 * Installs the program's services, registers what the singletons need, runs the main window and
 * then takes things down in a fixed order. The services are locals of main passed on as plain
 * pointers, so they exist for the whole run. A standard exception that leaves the main window's
 * construction or the event loop becomes a message box and exit code 1.
 */
#include "Sap10TablesRegistration.h"
#include "frmSeriousError.h"
#include "frmSystemInformation.h"
#include "uMessageBoxPromptService.h"
#include "uQEL_Designer_10_MAIN.h"
#include "uQelApplication.h"
#include "uSecretStore.h"
#include "uSingle.h"
#include "uUvalueSingle.h"
#include "uUvalueTemplateReader.h"

#include <QApplication>
#include <QMessageBox>
#include <QStyleFactory>
#include <exception>
#include <memory>

int main(int argc, char **argv) {
  TQelApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Quelmark"));
  QApplication::setApplicationName(QStringLiteral("QEL Vuvazavi 10"));

  // The program's own visual style, when this platform has it; a missing style is no error.
  if (QStyleFactory::keys().contains(QStringLiteral("Aqua Light Slate"), Qt::CaseInsensitive))
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Aqua Light Slate")));
  app.setProperty("helpFile", QStringLiteral("QEL SAP10 User Manual.chm"));

  TMessageBoxPromptService prompts;
  SetPromptService(&prompts);
  TQtKeychainSecretStore secretStore;
  SetSecretStore(&secretStore);
  TStartupErrorWindows startupWindows;
  SetStartupErrorWindows(&startupWindows);

  // The SAP 10 reference tables are made and freed by the application singleton.
  RegisterSapTablesWithQelSingle();
  RegisterSystemInformation();
  SetUvalueTemplateReader(ReadUvalueTemplateFile);

  int rc = 0;
  try {
    // Owned inside the try block, so the window is destroyed before the singletons are finalized
    // below, and also before the handler shows its message.
    auto main = std::make_unique<TQEL_DESIGNER_10_MAIN>();
    main->show();
    rc = app.exec();
  } catch (const std::exception &e) {
    QMessageBox::critical(nullptr, QStringLiteral("QEL Vuvazavi 10"),
                          QString::fromLocal8Bit(e.what()));
    rc = 1;
  }
  SetStartupErrorWindows(nullptr);
  // The prompt service is withdrawn after this call, so it is still installed while the singletons
  // are taken down.
  FinalizeSingletons();
  SetPromptService(nullptr);
  return rc;
}
