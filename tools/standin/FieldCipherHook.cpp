/*
 * Binds a key into two text functions, passing mode "E" or "D" to func_EncryptDecrypt and
 * converting between std::string and QString.
 */
#include "tools/standin/FieldCipherHook.h"

#include "core/CipherUtils.h"

namespace standin {

FieldCipher fieldCipherWithKey(const QString& key) {
  auto apply = [key](const char* mode) {
    return [key, mode](const std::string& text) {
      return func_EncryptDecrypt(QString::fromStdString(text), QString::fromLatin1(mode), key).toStdString();
    };
  };
  return FieldCipher{apply("E"), apply("D")};
}

}  // namespace standin
