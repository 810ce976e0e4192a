// Tavrolin: a control event and the handlers attached to it.
#pragma once

#include "framework/Dispatch.h"

#include <functional>
#include <type_traits>
#include <vector>

template <class Signature> class Event;

template <class Result, class... Arguments> class Event<Result(Arguments...)> {
  public:
    using Handler = std::function<Result(Arguments...)>;

    void Attach(Handler handler) { handlers_.push_back(std::move(handler)); }
    bool HasHandlers() const { return !handlers_.empty(); }

    // Calls every handler in the order of attachment, each at the dispatch boundary. A
    // handler's result counts only when it returned normally; otherwise it is Result{}.
    Result Raise(Arguments... arguments) const {
        if constexpr (std::is_void_v<Result>) {
            for (const auto& handler : handlers_)
                RunHandler([&] { handler(arguments...); });
        } else {
            Result result{};
            for (const auto& handler : handlers_)
                RunHandler([&] { result = handler(arguments...); });
            return result;
        }
    }

  private:
    std::vector<Handler> handlers_;
};

template <class Result, class... Arguments>
void RuntimeAddEventHandler(Event<Result(Arguments...)>& event,
                            std::function<Result(Arguments...)> delegate) {
    event.Attach(std::move(delegate));
}
