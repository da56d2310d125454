#pragma once
// The pickers' one write-back table: a picker (shop, rider, company, address)
// hands its choice to the window that opened it through the code in its own
// Tag. Each row names the opener's type (found among the open windows), its
// controls by objectName and what each gets of the chosen party, or a grid
// the party is appended to, and whether the picker then closes.
//
//   if (func_WritePick(TPicker::Rider, tag(), pick, {Alert, errAlert}) == TPickOutcome::Close) close();

#include <QList>
#include <QString>
#include <QStringList>

#include "ui/common/ports/Windows.h"

class AlertWindow;
class QWidget;

enum class TPicker { Shop = 1, Rider = 2, Company = 4, Address = 8 };

// The chosen party; an address pick fills the address members.
struct TPick {
  qint64 no = 0;
  QString name;
  long double totalPrice = 0;  // the deposit balance
  QString companyKindCode;     // a rider's company kind
  // An address candidate.
  QString address, bunji, detail, street, building;
  double lng = 0, lat = 0;
};

enum class TPickOutcome {
  Close,     // written: the picker closes
  StayOpen,  // a row was added, or refused with an alert: the picker stays
  Nothing,   // an unknown code, a window not open or a control missing: nothing written
};

// The picker's own alerts, for the grid rows' messages.
struct TPickAlerts {
  AlertWindow* alert = nullptr;
  AlertWindow* errAlert = nullptr;
};

// Writes the pick of `picker` into the open window that `tag` names.
TPickOutcome func_WritePick(TPicker picker, qint32 tag, const TPick& pick, const TPickAlerts& alerts = {});

// The openers the table writes into, and the controls and grids the table
// names that a window of that kind lacks (by the write-back's own lookup):
// the check of the table against the real windows.
QList<TFormKind> func_PickOpeners();
QStringList func_MissingPickControls(const QWidget* form, const TFormKind& window);

// The balance as the openers' edits take it: plain decimal text, no
// separators ("1234567", "1234.5").
QString func_PlainNumberText(long double value);
