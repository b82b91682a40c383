/*
 * Lists the constructions and buildings of a project file by loading it into a temporary project,
 * which is destroyed on return, so whatever the caller needs is copied out first.
 */
#include "uUvalueTemplateReader.h"

#include "uConstruction.h"
#include "uProjectFileParts.h"
#include "uUvalueAndSAPProject.h"

#include <exception>

bool ReadUvalueTemplateFile(const QString &fileName, TUvalueTemplateContents &contents) {
  // Emptied before loading, so a refused file leaves nothing from an earlier call.
  contents = TUvalueTemplateContents();
  TUvalueAndSAPProject project;
  try {
    if (project.loadProjectFile(fileName, false, QString(), false) != 0)
      return false;
  } catch (const std::exception &e) {
    LogProjectFileError(QStringLiteral("Reading U-value template"),
                        fileName + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    return false;
  }
  contents.ProjectDescription = project.ProjectDescription;
  for (int i = 0; i < project.UvalueObjectsList.Count(); ++i) {
    const TConstruction &c = *project.UvalueObjectsList.Object(i);
    const int element = c.ConstructionElement;
    // An element number outside the name table gives an empty type name; the construction is still
    // listed.
    const bool known = element >= 0 && element < int(UElementTypeNames.size());
    contents.Constructions.append(
        {known ? UElementTypeNames[size_t(element)] : QString(), c.ConstructionName});
  }
  for (int i = 0; i < project.BuildingCount(); ++i)
    contents.Buildings.append({project.BuildingTypeOf(i), project.BuildingDescriptionOf(i)});
  return true;
}
