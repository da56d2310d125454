#pragma once
// The multi-column drop-down: items of several texts shown in a table popup,
// the box showing the edit column (1 by default: column 0 usually holds a
// hidden code). Filling or selecting from code emits nothing; itemChosen
// answers the user's pick, enterPressed the Enter key in the box.

#include "widgets/ColumnComboBox.h"

class ColumnDropDown : public ColumnComboBox {
  Q_OBJECT

 public:
  explicit ColumnDropDown(QWidget* parent = nullptr);

  // One item of texts, one per column; nothing gets selected.
  int addItemTexts(const QStringList& texts) { return addColumnItem(texts); }
  // The texts of the chosen item; empty while none is chosen.
  QStringList chosenTexts() const { return itemIndex() < 0 ? QStringList() : columnTexts(itemIndex()); }

 signals:
  void itemChosen(int index);
  void enterPressed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};
