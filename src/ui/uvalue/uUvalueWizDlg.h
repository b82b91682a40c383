#pragma once
// "U-value Wizard": the U-value of a Corbelt block wall looked up in four built-in tables from
// the wall type, the block, the internal finish or insulation product and its thickness, with
// no layer calculation. It holds no model data and changes nothing: the SAP 10 opaque element
// dialog shows it modally and, after "Use this U-value", reads UvalueText() (unless it is "n/a")
// and WallDescription().

#include <QDialog>
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

// The four tables and their choice texts. Wall types: 0 clear cavity, 1 partial fill, 2 full
// fill, 3 solid wall. A table has one column per block and one row per option and thickness;
// entries are U-values in hundredths of W/m2K.
namespace UvalueWiz {

constexpr int WallTypeCount = 4;

QStringList WallTypes();
// The blocks offered for the wall type; a block's position is its table column.
QStringList Blocks(int WallType);
// Caption of the option group for the wall type.
QString OptionCaption(int WallType);
QStringList Options(int WallType);
QStringList Thicknesses(int WallType, int Option);

int TableRows(int WallType);
int TableColumns(int WallType);
// The entry [hundredths of W/m2K]; 0 outside the table and where no value is published.
int TableEntry(int WallType, int Row, int Column);
// The row that holds an option at a thickness; -1 when either is not offered.
int TableRow(int WallType, int Option, int Thickness);
// The U-value of a full choice [hundredths of W/m2K]; -1 when any choice is missing (-1) or
// out of range, or the choice has no published value.
int LookupUvalue(int WallType, int Block, int Option, int Thickness);

// The table check: "Checksums:-", then per table one "%d %d %d " line per column (last row
// index, column, column sum) followed by one per row (row, last column index, row sum).
QStringList ChecksumLines();

// The opening words of a wall description made from the four choices, as the element dialog
// stores it.
QString DescriptionPrefix();

} // namespace UvalueWiz

// A captioned group of exclusive radio buttons whose items can be replaced, with the chosen
// index (-1 for none).
class TWizRadioGroup : public QGroupBox {
  Q_OBJECT

public:
  TWizRadioGroup(const QString &Caption, QWidget *parent);

  // Replaces the items; none is chosen afterwards.
  void SetItems(const QStringList &Items);
  void Clear() { SetItems({}); }
  const QStringList &Items() const { return FItems; }
  int ItemIndex() const;
  // Chooses an item (-1 for none) without a click.
  void SetItemIndex(int Index);
  // The chosen item's text; empty when none is chosen.
  QString ItemText() const;
  QRadioButton *Button(int Index) const;

signals:
  // The user clicked an item.
  void Clicked(int Index);

private:
  QStringList FItems;
  QButtonGroup *FButtons = nullptr;
  QVBoxLayout *FLayout = nullptr;
};

class TUvalueWizDlg : public QDialog {
  Q_OBJECT

public:
  explicit TUvalueWizDlg(QWidget *parent = nullptr);

  // The U-value as shown: "%0.2f" [W/m2K], or "n/a" without a full choice.
  QString UvalueText() const;
  // The element description of the four choices: DescriptionPrefix() followed by the wall
  // type, option, block and thickness; empty while any of them is not chosen.
  QString WallDescription() const;

  // Looks the current choices up and shows the result.
  void ShowUvalue();
  // The table check shown over the dialog; a click on it hides it again.
  void ShowChecksums();

  TWizRadioGroup *WallTypeRG = nullptr;
  TWizRadioGroup *CorbeltRG = nullptr;
  TWizRadioGroup *OptionRG = nullptr;
  TWizRadioGroup *ThicknessRG = nullptr;
  QLabel *UvalueST = nullptr;
  QLabel *naNoteST = nullptr;
  QLabel *ThicknessNumberST = nullptr; // "4.": a double click shows the table check
  QPlainTextEdit *ChecksumsMemo = nullptr;
  QPushButton *UseBtn = nullptr;
  QPushButton *CancelBtn = nullptr;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void WallTypeRGClick();
  void OptionRGClick();
};
