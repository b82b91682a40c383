#pragma once
// "ISO Condensation Table": the monthly ISO 13788 condensation figures at one interface of a
// construction, from the month its condensation cycle starts. Modal; the card keeps one
// instance for the run and sets Construction before each showing. It never changes the
// construction.

#include <QDialog>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class TConstruction;

class TzISOCondensationForm : public QDialog {
  Q_OBJECT

public:
  explicit TzISOCondensationForm(QWidget *parent = nullptr);

  // Shows the printer dialog for the form and prints its image on OK. Tests put their own in
  // its place; without one "Print form" stays disabled.
  using TFormPrinter = std::function<void(QWidget &Form)>;
  static void SetFormPrinter(TFormPrinter Printer);
  static const TFormPrinter &FormPrinter();

  // The construction shown; not owned; set before each showing.
  TConstruction *Construction = nullptr;

  // Fills the interface list and empties the month rows (each showing).
  void FillInterfaceList();
  // Writes the figures of the interface at list position Index.
  void LayersListBoxClick(int Index);
  void PrintFormBTClick();

  QLabel *HintLB = nullptr;
  QListWidget *LayersListBox = nullptr;
  QTableWidget *ConditionsSG = nullptr; // 3 columns; row 0 headings, rows 1 to 12 the months
  QPushButton *PrintFormBT = nullptr;
  QPushButton *CloseBT = nullptr;

protected:
  void showEvent(QShowEvent *event) override;
};
