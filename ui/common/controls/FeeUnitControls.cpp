/*
 * Moves fees between setting records and the widgets that show them. A percentage travels as a
 * fraction and is shown times 100, and an amount in won is the same number in both places. Showing
 * a fee leaves its unit and exact value as properties on the edit; reading compares against them,
 * so an untouched fee goes back unrounded. The surcharge functions run this pair over one table
 * that ties widget names to setting fields, so showing and reading cannot drift apart.
 */
#include "ui/common/controls/FeeUnitControls.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <cmath>

#include "core/CommonUtils.h"
#include "widgets/AmountAsLoaded.h"
#include "widgets/AmountEdit.h"

namespace {

// The unit and the wire value of the fee an edit showed when it was loaded.
constexpr const char* loadedUnitProperty = "loadedFeeUnit";
constexpr const char* loadedWireProperty = "loadedFeeWire";

}  // namespace

double TShownFee::wireValue() const {
  if (loadedWire) return *loadedWire;
  return static_cast<double>(unit == QLatin1String("P") ? value / 100 : value);
}

void proc_ShowFeeWithUnit(AmountEdit* edit, QCheckBox* box, double wireValue, const QString& unit) {
  if (!edit) return;
  const bool rate = unit == QLatin1String("P");
  if (box) {
    // setChecked emits toggled, which a page could take for a change by the user.
    const QSignalBlocker quiet(box);
    box->setChecked(rate);
  }
  // The edit takes its kind first, so a rate keeps its decimal.
  proc_SetRateOrMoneyEdit(edit, box);
  const QSignalBlocker quiet(edit);
  // A wire value of 0.125 with "P" becomes 12.5 here; 3000 with "F" stays 3000.
  const double shown = rate ? wireValue * 100 : wireValue;
  // Shown rounded to the edit's input; kept as loaded with its unit.
  proc_SetLoadedAmount(edit, shown, shown);
  // func_ReadFeeWithUnit needs both properties: the unit tells whether the wire value still
  // applies, since ticking the box alone can change the fee's meaning without touching the number.
  edit->setProperty(loadedUnitProperty, unit);
  edit->setProperty(loadedWireProperty, wireValue);
}

// Without a box the fee is read as won. Without an edit the result is 0 with the box's unit and no
// loaded value.
TShownFee func_ReadFeeWithUnit(const AmountEdit* edit, const QCheckBox* box) {
  TShownFee fee;
  const bool rate = box && box->isChecked();
  fee.unit = rate ? QStringLiteral("P") : QStringLiteral("F");
  if (!edit) return fee;
  // Won has no decimals, so a typed 1500.7 is cut to 1500, not rounded up.
  fee.value = rate ? func_TextToFloat(edit->valueText(), 1) : static_cast<long double>(std::trunc(edit->value()));
  // The unit must match as well: a fee loaded as 0.125 "P" whose box is then unticked must not
  // travel as 0.125 won. An edit that was never loaded has an empty unit property and matches
  // neither unit.
  if (func_IsAsLoaded(edit) && edit->property(loadedUnitProperty).toString() == fee.unit) {
    // An amount exactly as loaded; a rate keeps its shown value (its exact
    // fraction travels as wireValue()).
    if (!rate) fee.value = static_cast<long double>(func_AmountAsLoaded(edit));
    fee.loadedWire = edit->property(loadedWireProperty).toDouble();
  }
  return fee;
}

void proc_ConnectFeeUnit(AmountEdit* edit, QCheckBox* box) {
  // clicked is not emitted by setChecked, so loading a fee does not come through here. The edit is
  // the connection's context, which ends the connection when the edit is destroyed.
  QObject::connect(box, &QCheckBox::clicked, edit, [edit, box] { proc_SetRateOrMoneyEdit(edit, box); });
}

const std::vector<TShopSurcharge>& func_ShopSurcharges() {
  using F = TShopSettingFees;
  // The rows without pickers keep the struct's null defaults, and the show and read loops skip
  // their times. A row with a fromPicker must fill all four time fields, as the loops test just
  // that one.
  static const std::vector<TShopSurcharge> table = {
      {"비할증", "edt_rainFee", "cb_rainFeeUnit", &F::rainFeeUnit, &F::rainFee},
      {"눈할증", "edt_snowFee", "cb_snowFeeUnit", &F::snowFeeUnit, &F::snowFee},
      {"토요일", "edt_saturdayFee", "cb_saturdayFeeUnit", &F::saturdayFeeUnit, &F::saturdayFee},
      {"일요일", "edt_sundayFee", "cb_sundayFeeUnit", &F::sundayFeeUnit, &F::sundayFee},
      {"공휴일", "edt_holidayFee", "cb_holidayFeeUnit", &F::holidayFeeUnit, &F::holidayFee},
      {"시간대할증", "edt_busyTimeFee", "cb_busyTimeFeeUnit", &F::busyTimeFeeUnit, &F::busyTimeFee,
       "dtp_busyTimeFeeFromTime", "dtp_busyTimeFeeToTime", &F::busyTimeFeeFromTime, &F::busyTimeFeeToTime},
      {"심야 할증", "edt_nightFee", "cb_nightFeeUnit", &F::nightFeeUnit, &F::nightFee, "dtp_nightFeeFromTime",
       "dtp_nightFeeToTime", &F::nightFeeFromTime, &F::nightFeeToTime},
      {"기본요금할인", "edt_freeTimeFee", "cb_freeTimeFeeUnit", &F::freeTimeFeeUnit, &F::freeTimeFee,
       "dtp_freeTimeFeeFromTime", "dtp_freeTimeFeeToTime", &F::freeTimeFeeFromTime, &F::freeTimeFeeToTime},
  };
  return table;
}

namespace {

template <class T>
T* control(const QWidget* page, const char* name) {
  // The search goes through nested children too, and gives null when no child has both this name
  // and this type.
  return page->findChild<T*>(QString::fromLatin1(name));
}

}  // namespace

void proc_ShowShopSurcharges(const QWidget* page, const TShopSettingFees& s) {
  for (const TShopSurcharge& c : func_ShopSurcharges()) {
    proc_ShowFeeWithUnit(control<AmountEdit>(page, c.edit), control<QCheckBox>(page, c.box), s.*c.amount, s.*c.unit);
    if (!c.fromPicker) continue;
    // A page that shows the surcharges must contain both pickers of each time band, since they are
    // used directly.
    control<QTimeEdit>(page, c.fromPicker)->setTime(func_StrToTimeDef(s.*c.from));
    control<QTimeEdit>(page, c.toPicker)->setTime(func_StrToTimeDef(s.*c.to));
  }
}

void proc_ReadShopSurcharges(const QWidget* page, TShopSettingFees& s) {
  for (const TShopSurcharge& c : func_ShopSurcharges()) {
    const TShownFee fee = func_ReadFeeWithUnit(control<AmountEdit>(page, c.edit), control<QCheckBox>(page, c.box));
    // Unit and amount come from the same reading and are stored together; 0.125 means 12.5 percent
    // only beside "P".
    s.*c.unit = fee.unit;
    s.*c.amount = fee.wireValue();
    if (!c.fromPicker) continue;
    s.*c.from = func_TimeToText(control<QTimeEdit>(page, c.fromPicker)->time());
    s.*c.to = func_TimeToText(control<QTimeEdit>(page, c.toPicker)->time());
  }
}

QLineEdit* func_NewPickupMinutesEdit(QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  // The object name says seconds, but the text is minutes; the conversion is in the two functions
  // below.
  edit->setObjectName(QStringLiteral("edt_requestPickupSeconds"));
  edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edit->setMinimumHeight(26);
  // Accepts 0 to 59 with decimals, or 60 with zeros only: 59.5 and 60.0 pass, 60.5 and 75 do not.
  // The empty last alternative lets the user clear the edit.
  edit->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral(R"(60(\.0*)?|[1-5]?[0-9](\.[0-9]*)?|)")), edit));
  return edit;
}

void proc_ShowPickupMinutes(QLineEdit* edit, qint32 seconds) { edit->setText(func_FloatToText(seconds / 60.0)); }

qint32 func_PickupSeconds(const QLineEdit* edit) {
  // Rounding makes up for minutes that do not divide evenly: 1.6666666666 times 60 is
  // 99.999999996, which becomes 100 seconds where a plain cast would give 99.
  return static_cast<qint32>(std::llround(static_cast<double>(func_TextToFloat(edit->text(), 10)) * 60));
}

AmountEdit* func_NewAmountEdit(QWidget* parent, const char* name) {
  auto* edit = new AmountEdit(parent);
  // The surcharge functions find widgets by this name, so for a surcharge it must equal the string
  // in the table.
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMinimumHeight(26);
  edit->setMinimumWidth(120);
  return edit;
}

QTimeEdit* func_NewTimeEdit(QWidget* parent, const char* name) {
  auto* t = new QTimeEdit(parent);
  t->setObjectName(QString::fromLatin1(name));
  t->setDisplayFormat(QStringLiteral("HH:mm"));
  t->setTime(QTime(0, 0));
  t->setMinimumHeight(26);
  return t;
}
