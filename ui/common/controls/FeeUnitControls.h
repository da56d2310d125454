#pragma once
// The fee controls shared by the shop window's settings page, the rider
// window's settings page and the company's shop defaults page: a fee with
// its "%" box, the eight surcharges of a shop setting found by name, the
// preparation time in minutes, and the makers of their number edits and
// time pickers.
//
//   proc_ConnectFeeUnit(edit, box);  // the "%" box switches the edit's form
//   const TShownFee fee = func_ReadFeeWithUnit(edit, box);  // fee.wireValue(), fee.unit

#include <QString>
#include <optional>
#include <vector>

#include "dto/CompanyDto.h"

class AmountEdit;
class QCheckBox;
class QLineEdit;
class QTimeEdit;
class QWidget;

// A fee as the user sees it: a percentage ("P") or whole won ("F").
struct TShownFee {
  long double value = 0;
  QString unit;
  // A fee the user did not change: the value as it was loaded.
  std::optional<double> loadedWire;
  // The value as it travels: a percentage as its fraction (12.5 -> 0.125);
  // an unchanged fee exactly as loaded.
  double wireValue() const;
};

// Shows a fee as it travels: "P" ticks the box, turns the edit into a
// percentage and shows the value x 100; otherwise won. Runs no handler.
void proc_ShowFeeWithUnit(AmountEdit* edit, QCheckBox* box, double wireValue, const QString& unit);
// The shown fee with its unit: a percentage with the edit's one decimal, an
// amount whole.
TShownFee func_ReadFeeWithUnit(const AmountEdit* edit, const QCheckBox* box);
// The box's click switches its edit between a percentage and won.
void proc_ConnectFeeUnit(AmountEdit* edit, QCheckBox* box);

// One surcharge of a shop setting: its edit and unit box, and for a time band
// its two pickers, each by objectName.
struct TShopSurcharge {
  const char* caption;
  const char* edit;
  const char* box;
  QString TShopSettingFees::*unit;
  double TShopSettingFees::*amount;
  const char* fromPicker = nullptr;
  const char* toPicker = nullptr;
  QString TShopSettingFees::*from = nullptr;
  QString TShopSettingFees::*to = nullptr;
};
// Rain, snow, Saturday, Sunday, holiday, busy time, night and free time.
const std::vector<TShopSurcharge>& func_ShopSurcharges();
// The page's surcharges (and their bands' times, midnight when unreadable)
// from the setting.
void proc_ShowShopSurcharges(const QWidget* page, const TShopSettingFees& setting);
// The page's surcharges into the setting as they travel ("HH:mm:ss" times).
void proc_ReadShopSurcharges(const QWidget* page, TShopSettingFees& setting);

// The preparation time edit: minutes with decimals, at most 60.
QLineEdit* func_NewPickupMinutesEdit(QWidget* parent);
// Seconds shown as minutes (with their decimals); the minutes back as whole
// seconds (rounded), so an untouched value returns as loaded.
void proc_ShowPickupMinutes(QLineEdit* edit, qint32 seconds);
qint32 func_PickupSeconds(const QLineEdit* edit);

// A number edit and a time picker ("HH:mm", midnight), each named `name`.
AmountEdit* func_NewAmountEdit(QWidget* parent, const char* name);
QTimeEdit* func_NewTimeEdit(QWidget* parent, const char* name);
