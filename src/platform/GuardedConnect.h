#pragma once

#include <QObject>
#include <functional>
#include <type_traits>
#include <utility>

#include "RunTimeError.h"

// Connects a signal to a window's handler (a member of receiver, or a callable) that runs under the
// handler-edge rule: an error escaping it is reported in a box and the program goes on, instead of
// unwinding through Qt's signal dispatch, which is not made for it. A handler may take fewer arguments
// than the signal carries, none at all included.
template <typename Sender, typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, Receiver* receiver, Handler handler) {
    return QObject::connect(sender, signal, receiver, [receiver, handler](auto&&... args) {
        RunGuarded([&] {
            if constexpr (std::is_member_function_pointer_v<Handler>) {
                if constexpr (std::is_invocable_v<Handler, Receiver*, decltype(args)...>)
                    std::invoke(handler, receiver, std::forward<decltype(args)>(args)...);
                else
                    std::invoke(handler, receiver);
            } else {
                if constexpr (std::is_invocable_v<Handler, decltype(args)...>)
                    std::invoke(handler, std::forward<decltype(args)>(args)...);
                else
                    std::invoke(handler);
            }
        });
    });
}
