#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uPromptService.h"
#include "uUvalueAndSAPProject.h"

#include <memory>

int TUvalueAndSAPProject::addSAPFileToProject(const QString &FileToLoad) {
  QString description = Format(QStringLiteral("Building %d - Dwelling"), {BuildingCount() + 1});
  if (!QuietMode) {
    do {
      if (!PromptInputQuery(QStringLiteral("Description"),
                            QStringLiteral("Enter a description for the dwelling:-"), description))
        return -1;
    } while (description.isEmpty());
  }
  // A dwelling read in part never joins the project: a damaged file raises and frees it here.
  auto dwelling = std::make_unique<TDwelling>();
  const int result = dwelling->loadSAPFile(FileToLoad);
  if (result != 0)
    return result;
  dwelling->BuildingDescription = description;
  AddBuilding(std::move(dwelling));
  return 0;
}
