#pragma once
// Notices with many listeners, each held by a subscription that ends the listening when it goes.

#include "TickrowExport.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A notice that any number of listeners subscribe to. Subscribe answers a subscription that
// unsubscribes when destroyed, so a listener that is freed can never be called. Either side may
// go first: a subscription outliving its notice does nothing when destroyed. During Notify a
// listener may subscribe or unsubscribe anyone, itself included; one unsubscribed during the
// notice is not called after that, and one subscribed during it hears the next notice.
template <typename... Args>
class TICKROW_API TNotice {
    struct TListener {
        std::function<void(Args...)> Handler;
        bool Subscribed = true;
    };
    using TListeners = std::vector<std::shared_ptr<TListener>>;

public:
    // One listener's place in a notice; moves, does not copy. An empty one holds nothing.
    class TSubscription {
    public:
        TSubscription() = default;
        TSubscription(TSubscription&& Other) noexcept = default;
        TSubscription& operator=(TSubscription&& Other) noexcept
        {
            if (this != &Other) {
                Reset();
                FListeners = std::move(Other.FListeners);
                FListener = std::move(Other.FListener);
            }
            return *this;
        }
        TSubscription(const TSubscription&) = delete;
        TSubscription& operator=(const TSubscription&) = delete;
        ~TSubscription() { Reset(); }

        // Unsubscribes now; nothing when already empty.
        void Reset()
        {
            if (!FListener)
                return;
            FListener->Subscribed = false;
            if (auto listeners = FListeners.lock())
                std::erase(*listeners, FListener);
            FListener.reset();
            FListeners.reset();
        }
        explicit operator bool() const { return FListener != nullptr; }

    private:
        friend class TNotice;
        TSubscription(std::weak_ptr<TListeners> Listeners, std::shared_ptr<TListener> Listener)
            : FListeners(std::move(Listeners)), FListener(std::move(Listener))
        {
        }
        std::weak_ptr<TListeners> FListeners;
        std::shared_ptr<TListener> FListener;
    };

    TNotice() = default;
    TNotice(const TNotice&) = delete;
    TNotice& operator=(const TNotice&) = delete;

    [[nodiscard]] TSubscription Subscribe(std::function<void(Args...)> Handler)
    {
        auto listener = std::make_shared<TListener>(TListener{std::move(Handler)});
        FListeners->push_back(listener);
        return TSubscription(FListeners, std::move(listener));
    }

    // Calls every listener in the order they subscribed. A listener's exception goes on to the
    // caller; the listeners after it are not called.
    void Notify(Args... Values) const
    {
        // Most notices have nobody listening: skip the copy for them.
        if (FListeners->empty())
            return;
        // A copy, so that the notice holds while listeners come and go, or the notice itself goes.
        const TListeners listeners = *FListeners;
        for (const std::shared_ptr<TListener>& listener : listeners)
            if (listener->Subscribed)
                listener->Handler(Values...);
    }

    std::size_t ListenerCount() const { return FListeners->size(); }

private:
    std::shared_ptr<TListeners> FListeners = std::make_shared<TListeners>();
};
