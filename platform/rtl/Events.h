#pragma once
// Events are method pointers bound to an object; an empty one is "not assigned".

#include <functional>
#include <utility>

class TObject;

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Binds a member function to its object, as an event handler: Bind(this, &TForm31::Button1Click).
template <typename C, typename R, typename... A>
std::function<R(A...)> Bind(C* Object, R (C::*Method)(A...))
{
    return [Object, Method](A... Args) -> R { return (Object->*Method)(std::forward<A>(Args)...); };
}

template <typename C, typename R, typename... A>
std::function<R(A...)> Bind(const C* Object, R (C::*Method)(A...) const)
{
    return [Object, Method](A... Args) -> R { return (Object->*Method)(std::forward<A>(Args)...); };
}
