#pragma once
// Every window handler (action, click, timer, dialog button, event override) runs inside
// Contain: an exception it throws becomes one error message through the prompt service and one
// exception entry in the event log, and the event loop goes on. Qt is not exception-safe, so
// nothing may unwind through its frames; ConnectContained wraps a slot before Qt ever sees it,
// and the application's notify() is the last net for event overrides.
//
// Handlers that change the project must leave it as it was when they fail: they build the new
// state aside and commit it last (the reader returns a whole project, the import a whole
// construction), so containing the exception is enough to keep the project intact.

#include <QObject>
#include <QString>
#include <cstddef>
#include <exception>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

// Shows and logs an exception that reached a handler boundary. Where names the handler
// ("actImportUvalue"); Message is the exception's text. Never raises.
void ReportContainedException(const QString &Where, const QString &Message) noexcept;

// Shown instead of the plain error message once the exception is logged: the application's
// offer of a support report. Empty: the error message. Whatever it raises is swallowed.
std::function<void(const QString &Where, const QString &Message)> &ContainedExceptionOffer();

// Runs Handler; true when it returned normally, false when it raised (reported as above).
template <class F> bool Contain(const QString &Where, F &&Handler) noexcept {
  try {
    std::forward<F>(Handler)();
    return true;
  } catch (const std::exception &e) {
    ReportContainedException(Where, QString::fromUtf8(e.what()));
  } catch (...) {
    ReportContainedException(Where, QStringLiteral("Unknown error"));
  }
  return false;
}

namespace ContainmentDetail {

// Calls F with the longest leading run of Args it accepts, as Qt does for slots that take
// fewer arguments than their signal sends.
template <class F, class Tuple, std::size_t... I>
constexpr bool AcceptsFirst(std::index_sequence<I...>) {
  return std::is_invocable_v<F &, std::tuple_element_t<I, Tuple>...>;
}

template <std::size_t N, class F, class Tuple> void CallFirst(F &f, Tuple &args) {
  if constexpr (AcceptsFirst<F, Tuple>(std::make_index_sequence<N>{})) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      std::invoke(f, std::get<I>(args)...);
    }
    (std::make_index_sequence<N>{});
  } else {
    static_assert(N > 0, "the handler accepts none of the signal's arguments");
    if constexpr (N > 0)
      CallFirst<N - 1>(f, args);
  }
}

template <class F, class... A> void CallWithLeading(F &f, A &&...args) {
  auto tuple = std::forward_as_tuple(std::forward<A>(args)...);
  CallFirst<sizeof...(A)>(f, tuple);
}

} // namespace ContainmentDetail

// A slot that runs Handler inside Contain; the signal's arguments are passed on (as many as
// Handler takes).
template <class F> auto Contained(QString Where, F Handler) {
  return [Where = std::move(Where), Handler = std::move(Handler)](auto &&...args) mutable -> void {
    Contain(Where, [&] {
      ContainmentDetail::CallWithLeading(Handler, std::forward<decltype(args)>(args)...);
    });
  };
}

// QObject::connect for every handler of the windows: the slot (a callable, or a member function
// of Receiver) runs contained. Where defaults to the slot's object name for the messages.
template <class Sender, class Signal, class Receiver, class Slot>
QMetaObject::Connection ConnectContained(const Sender *sender, Signal signal, Receiver *receiver,
                                         Slot slot, QString Where = QString()) {
  if (Where.isEmpty())
    Where = receiver ? receiver->objectName() : QString();
  if constexpr (std::is_member_function_pointer_v<Slot>) {
    auto call = [receiver, slot](auto &&...args)
        -> decltype(std::invoke(slot, receiver, std::forward<decltype(args)>(args)...)) {
      return std::invoke(slot, receiver, std::forward<decltype(args)>(args)...);
    };
    return QObject::connect(sender, signal, receiver, Contained(std::move(Where), call));
  } else {
    return QObject::connect(sender, signal, receiver, Contained(std::move(Where), std::move(slot)));
  }
}

// The body of the application's notify(): delivers the event through Inherited and contains
// what it raises (an event override of a window). False, as for an unhandled event, when it
// raised.
template <class F> bool NotifyContained(QObject *Receiver, F &&Inherited) noexcept {
  bool handled = false;
  Contain(Receiver ? Receiver->objectName() : QString(), [&] { handled = Inherited(); });
  return handled;
}
