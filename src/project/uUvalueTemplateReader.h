#pragma once
// The template scan of the materials side reads ".QTF" project files through this reader; the
// application registers it at start-up with SetUvalueTemplateReader(ReadUvalueTemplateFile).

#include "uUvalueSingle.h"

// Loads the file into a new, empty project (no merging, no progress) and lists its
// constructions and buildings. False when the loader refuses the file or raises.
bool ReadUvalueTemplateFile(const QString &fileName, TUvalueTemplateContents &contents);
