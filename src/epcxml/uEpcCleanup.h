#pragma once
// Removes the system's own elements (names beginning "QEL-" or "QEL_", the section
// QEL-SAP-Project) and the national elements the recipients do not take from an EPC XML before
// it leaves the program for the lodgement or as a Scottish EPC. Cleaning a cleaned document
// changes nothing.

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <stdexcept>

// A document that does not parse, or one without an element the clean-up needs.
class EEpcCleanup : public std::runtime_error {
public:
  explicit EEpcCleanup(const QString &Message) : std::runtime_error(Message.toStdString()) {}
};

class TEpcCleanup {
public:
  // Loads and cleans at once; raises EEpcCleanup for XML that does not parse ("the XML
  // library's message") or lacks a required element ("Element %s not found in %s").
  explicit TEpcCleanup(const QString &aSourceXML);

  // The cleaned document as text.
  QString GetUpdatedXML() const;

private:
  // The first child element of Node named Name; with Required its absence raises.
  static QDomElement FindChild(const QDomElement &Node, const QString &Name, bool Required);
  static void RemoveChild(QDomElement &Node, const QString &Name);
  QDomElement PropertyDetails() const;
  QDomElement FirstBuildingPart() const;

  void CleanLighting();
  void CleanOpenings();
  void CleanOpeningTypes();
  void CleanBuildingElements();
  void CleanHeating();
  void CleanThermalBridges();
  void CleanVentilation();
  void CleanPropertyDetails();
  void RemoveProjectSection();
  void RemoveEmptyInsuranceDetails();

  QString FSourceXML;
  QDomDocument FXMLDocument;
};
