/*
 * Assembles the JSON object of a request through chained adders that share one object_. An adder
 * with a send rule tests whether its value counts as set, and sends() weighs that against the rule
 * of the call or, failing that, the body's default. The page, size, pair, owner and firstOf adders
 * decide for themselves and ignore that default. take() ends the chain by handing the object over.
 * personal() raises when it cannot encipher, so it belongs in a builder that runs under the
 * routine's guard.
 */
#include "services/ServiceFrameBody.h"

#include <stdexcept>

#include "core/CipherUtils.h"
#include "core/DeploySettings.h"

using namespace ApiUtils;

namespace ServiceFrame {

// Negative sizes pass through every rule: zeroAs(999) turns 0 into 999 but keeps -1, and
// capAt(100) turns 250 into 100 but keeps 0 and -1.
int TSize::apply(int size) const {
  switch (kind_) {
    case Kind::ZeroAs:
      return size == 0 ? value_ : size;
    case Kind::CapAt:
      return size > value_ ? value_ : size;
    case Kind::AsGiven:
      break;
  }
  return size;
}

TBody::TBody(TSend defaultSend) : object_(JsonObject::create()), defaultSend_(defaultSend) {}

// A null object is replaced by a new one, so the adders have an object to write into.
TBody::TBody(JsonObject object, TSend defaultSend)
    : object_(object ? std::move(object) : JsonObject::create()), defaultSend_(defaultSend) {}

// isSet counts only under WhenSet: an integer 0 is dropped there, yet goes out as 0 under Always.
bool TBody::sends(const Send& send, bool isSet) const {
  switch (send.value_or(defaultSend_)) {
    case TSend::Always:
      return true;
    case TSend::WhenSet:
      return isSet;
    case TSend::Never:
      break;
  }
  return false;
}

TBody& TBody::text(Key key, const QString& value, Send send) {
  if (sends(send, !value.isEmpty())) jAddString(object_, std::move(key), value);
  return *this;
}

TBody& TBody::personal(Key key, const QString& plain, Send send) {
  // Tested before the key is looked up, so a field that stays out does not need the cipher setting
  // and cannot refuse the request.
  if (!sends(send, !plain.isEmpty())) return *this;
  // Without the key the field would leave empty: the request is refused.
  const QString cipherKey = DeploySettings::instance().text(QString::fromLatin1(SettingKey::fieldCipherKey));
  if (cipherKey.isEmpty()) throw TSettingMissing(QString::fromLatin1(SettingKey::fieldCipherKey));
  const QString sealed = func_EncryptDecrypt(plain, QStringLiteral("E"), cipherKey);
  // An empty cipher text counts as a failure rather than going out as an empty field. As this is
  // not a TSettingMissing, guardBody reports it and stops the request but leaves the header
  // untouched. The message carries the member's key, not the plain text.
  if (sealed.isEmpty()) throw std::runtime_error("a personal field could not be enciphered: " + key.toString().toStdString());
  jAddString(object_, std::move(key), sealed);
  return *this;
}

TBody& TBody::integer(Key key, qint64 value, Send send) {
  if (sends(send, value >= 1)) jAddInteger(object_, std::move(key), value);
  return *this;
}

// Under WhenSet a negative amount is dropped like 0, so a value such as -500 goes out only with
// Always.
TBody& TBody::amount(Key key, double value, Send send) {
  if (sends(send, value > 0)) jAddFloat(object_, std::move(key), value);
  return *this;
}

// "N" is a set value and goes out as false. An empty text is left out under WhenSet but becomes
// false under Always.
TBody& TBody::flag(Key key, const QString& yn, Send send) {
  if (sends(send, !yn.isEmpty())) jAddBoolean(object_, std::move(key), yn == QLatin1String("Y"));
  return *this;
}

TBody& TBody::boolean(Key key, bool value, Send send) {
  if (sends(send, true)) jAddBoolean(object_, std::move(key), value);
  return *this;
}

TBody& TBody::strings(Key key, const TArgOfString& values, Send send) {
  if (sends(send, !values.isEmpty())) jAddStringArray(object_, std::move(key), values);
  return *this;
}

TBody& TBody::integers(Key key, const TArgOfInteger& values, Send send) {
  if (sends(send, !values.isEmpty())) jAddIntegerArray(object_, std::move(key), values);
  return *this;
}

TBody& TBody::options(Key key, const TOptionValues& values, Send send) {
  if (sends(send, !values.isEmpty())) jAddKeyValues(object_, std::move(key), values);
  return *this;
}

TBody& TBody::value(Key key, JsonValue&& value) {
  jAddValue(object_, std::move(key), std::move(value));
  return *this;
}

// There is no send rule here: even in a body made with TSend::Always, an order without a direction
// drops both members.
TBody& TBody::pair(Key firstKey, const QString& first, Key secondKey, const QString& second) {
  if (!first.isEmpty() && !second.isEmpty()) {
    jAddString(object_, std::move(firstKey), first);
    jAddString(object_, std::move(secondKey), second);
  }
  return *this;
}

TBody& TBody::pair(Key firstKey, double first, Key secondKey, double second) {
  if (first > 0 && second > 0) {
    jAddFloat(object_, std::move(firstKey), first);
    jAddFloat(object_, std::move(secondKey), second);
  }
  return *this;
}

TBody& TBody::page(int page, TPage rule) {
  jAddInteger(object_, "page", rule == TPage::NegativeAsZero && page < 0 ? 0 : page);
  return *this;
}

TBody& TBody::size(int size, TSize rule) {
  jAddInteger(object_, "size", rule.apply(size));
  return *this;
}

// With companyNo 0, staffNo 7 and shopNo 3 the Standard rule sends staffNo 7 alone; shopNo is not
// looked at once an earlier candidate is set.
TBody& TBody::owner(qint64 companyNo, qint64 staffNo, qint64 shopNo, const QString& partnerCode, TOwnerRule rule) {
  switch (rule) {
    case TOwnerRule::Standard:
      return firstOf({TChoice::number("companyNo", companyNo), TChoice::number("staffNo", staffNo),
                      TChoice::number("shopNo", shopNo), TChoice::text("partnerCode", partnerCode)});
    case TOwnerRule::NoPartner:
      return firstOf({TChoice::number("companyNo", companyNo), TChoice::number("staffNo", staffNo),
                      TChoice::number("shopNo", shopNo)});
    case TOwnerRule::PartnerFirst:
      return firstOf({TChoice::text("partnerCode", partnerCode), TChoice::number("companyNo", companyNo),
                      TChoice::number("staffNo", staffNo), TChoice::number("shopNo", shopNo)});
  }
  return *this;
}

TBody& TBody::firstOf(std::initializer_list<TChoice> choices) {
  for (const TChoice& choice : choices) {
    if (!choice.isSet()) continue;
    if (choice.isText)
      jAddString(object_, choice.key, choice.textValue);
    else
      jAddInteger(object_, choice.key, choice.numberValue);
    // Stopping at the first set candidate is what keeps the request to a single owner key.
    break;
  }
  return *this;
}

// Always is passed for the OTP number so that the body's default rule cannot hold it back. When
// both numbers are 0, smsSend decides: Always sends smsVerificationNo as 0, WhenSet sends neither.
TBody& TBody::verification(qint64 otpVerificationNo, qint64 smsVerificationNo, TSend smsSend) {
  if (otpVerificationNo >= 1) return integer("otpVerificationNo", otpVerificationNo, TSend::Always);
  return integer("smsVerificationNo", smsVerificationNo, smsSend);
}

int TBody::count() const { return object_.count(); }

JsonObject TBody::take() {
  JsonObject taken = std::move(object_);
  // A fresh object replaces the one moved out, so later adders still have a target; the default
  // rule is kept.
  object_ = JsonObject::create();
  return taken;
}

}  // namespace ServiceFrame
