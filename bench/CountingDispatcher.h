#pragma once
// The console's push dispatcher behind the link of a benchmark, telling the
// benchmark on the main thread what each pass it showed held.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/PushPort.h"
#include "services/PushDispatcher.h"

namespace BenchPush {

class TCountingDispatcher : public IPushDispatcher {
 public:
  TPushDispatcher dispatcher;
  // After the windows were told of a pass (or of one packet): its payloads.
  std::function<void(const std::vector<std::string>& payloads)> onShown;
  // On the link's read thread, once a pass is read and stored: how many
  // payloads it held.
  std::function<void(std::size_t count)> onStored;

  void UpdateVCL(const QString& packetText) override {
    dispatcher.UpdateVCL(packetText);
    if (onShown) onShown({packetText.toStdString()});
  }
  std::unique_ptr<IPushPass> func_TakePass(std::vector<std::string> payloads) override {
    std::vector<std::string> kept = payloads;
    auto pass = dispatcher.func_TakePass(std::move(payloads));
    if (onStored) onStored(kept.size());
    return std::make_unique<TPass>(*this, std::move(pass), std::move(kept));
  }

 private:
  class TPass : public IPushPass {
   public:
    TPass(TCountingDispatcher& owner, std::unique_ptr<IPushPass> pass, std::vector<std::string> payloads)
        : owner_(owner), pass_(std::move(pass)), payloads_(std::move(payloads)) {}
    void proc_Show() override {
      if (pass_) pass_->proc_Show();
      if (owner_.onShown) owner_.onShown(payloads_);
    }

   private:
    TCountingDispatcher& owner_;
    std::unique_ptr<IPushPass> pass_;
    std::vector<std::string> payloads_;
  };
};

}  // namespace BenchPush
