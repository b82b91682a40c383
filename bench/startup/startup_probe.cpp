// The program's start-up as the start-up benchmark runs it: main()'s services with answers
// recorded instead of asked, on the platform folders the benchmark names. Once the main window
// is idle it writes the monotonic clock in nanoseconds to the descriptor the benchmark gave,
// then closes the window and ends as the program does.

#include "Sap10TablesRegistration.h"
#include "StartupIdleReport.h"
#include "frmSystemInformation.h"
#include "uIniFile.h"
#include "uPlatformFolders.h"
#include "uPromptService.h"
#include "uQEL_Designer_10_MAIN.h"
#include "uQelApplication.h"
#include "uSecretStore.h"
#include "uSingle.h"
#include "uUvalueSingle.h"
#include "uUvalueTemplateReader.h"

#include <QDir>
#include <QSettings>
#include <QTimer>
#include <cstdio>
#include <memory>

int main(int argc, char **argv) {
  const QString machine = qEnvironmentVariable("VUV_BENCH_MACHINE");
  if (machine.isEmpty()) {
    std::fprintf(stderr, "VUV_BENCH_MACHINE names no folder\n");
    return 2;
  }
  for (auto f : {TPlatformFolder::CommonAppData, TPlatformFolder::UserAppData,
                 TPlatformFolder::Documents, TPlatformFolder::Temp})
    SetPlatformFolderOverride(f, QDir(machine).filePath(QString::number(int(f))));
  TRegistryIniFile::SetStorageFolderOverride(QDir(machine).filePath(QStringLiteral("registry")));
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                     QDir(machine).filePath(QStringLiteral("settings")));

  TQelApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Quelmark"));
  QApplication::setApplicationName(QStringLiteral("QEL Vuvazavi 10"));

  TRecordingPromptService prompts;
  SetPromptService(&prompts);
  TMemorySecretStore secrets;
  SetSecretStore(&secrets);
  RegisterSapTablesWithQelSingle();
  RegisterSystemInformation();
  SetUvalueTemplateReader(ReadUvalueTemplateFile);

  int rc = 0;
  {
    auto main = std::make_unique<TQEL_DESIGNER_10_MAIN>();
    main->show();
    QTimer::singleShot(0, [&] {
      if (!ReportStartupIdle())
        rc = 3;
      main->close();
    });
    if (app.exec() != 0)
      rc = 1;
  }
  FinalizeSingletons();
  SetSecretStore(nullptr);
  SetPromptService(nullptr);
  return rc;
}
