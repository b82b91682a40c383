#pragma once
// "New energy-saving technologies (Appendix Q)": one special feature of a SAP 10 dwelling
// (description, fuels and energy saved and used, emissions saved or created, monthly air
// change rates). The editor keeps one instance and reuses it: ResetForNew or FillFrom before
// showing, ReadInto after OK. Closing with OK needs a description and at most one of the two
// emission figures.

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableWidget;
class THeatingTypesList;
class TSpecialFeature;

class TNewEditAppendixQItem : public QDialog {
  Q_OBJECT
public:
  explicit TNewEditAppendixQItem(QWidget *Parent = nullptr);
  ~TNewEditAppendixQItem() override;

  // Fills both fuel lists with the SAP 10 heating and fuel type names.
  void UseSAP10Values();
  // The state of "New...": nothing chosen, every edit empty, the twelve months "0.0".
  void ResetForNew();
  // The state of "Edit..." for the feature.
  void FillFrom(const TSpecialFeature &Feature);
  // Copies the dialog into the feature (numbers read leniently; no fuel chosen gives -1).
  void ReadInto(TSpecialFeature &Feature) const;

  QLineEdit *DescriptionEC = nullptr;
  QComboBox *FuelTypeSavedCB = nullptr;
  QComboBox *FuelTypeUsedCB = nullptr;
  QLineEdit *EnergySavedEC = nullptr;
  QLineEdit *EnergyUsedEC = nullptr;
  QLineEdit *EmissionsSavedEC = nullptr;
  QLineEdit *EmissionsCreatedEC = nullptr;
  QCheckBox *MonthlyValuesCB = nullptr;
  QComboBox *ValuesForCB = nullptr;
  QTableWidget *MonthlyValuesSG = nullptr;

public slots:
  void done(int Result) override;

private:
  bool CloseQuery();
  int CodeOf(const QComboBox *Fuels) const;
  void SelectCode(QComboBox *Fuels, int Code);

  std::unique_ptr<THeatingTypesList> FHeatingTypesList;
};
