// A value or the message saying why there is none: how everything that can
// fail at the edges (files, parsers, loaders, the command line) reports it.
// Nothing throws: a function returns an Error, its caller tests the result
// and passes the message on, logs it, or shows it. A caller's programming
// error is an assert instead.
//   Result<TrackData> track = LoadTrackData(path);
//   if (!track) return Error{track.ErrorMessage()};
//   Use(*track);
#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace lapswap {

/// Why something failed, in words fit for the log or the player.
struct Error {
  std::string message;
};

template <class T>
class [[nodiscard]] Result {
 public:
  /// A success holding `value`.
  Result(T value) : state_(std::move(value)) {}
  /// A failure with `error`'s message.
  Result(Error error) : state_(std::move(error)) {}

  /// True when the result holds a value.
  bool Ok() const { return std::holds_alternative<T>(state_); }
  /// Same as Ok().
  explicit operator bool() const { return Ok(); }

  /// The value; only on success.
  const T& Value() const& {
    assert(Ok());
    return std::get<T>(state_);
  }
  /// The value; only on success.
  T& Value() & {
    assert(Ok());
    return std::get<T>(state_);
  }
  /// The value moved out; only on success.
  T&& Value() && {
    assert(Ok());
    return std::get<T>(std::move(state_));
  }
  /// The value; only on success.
  const T& operator*() const& { return Value(); }
  /// The value; only on success.
  T& operator*() & { return Value(); }
  /// The value moved out; only on success.
  T&& operator*() && { return std::move(*this).Value(); }
  /// A member of the value; only on success.
  const T* operator->() const { return &Value(); }
  /// A member of the value; only on success.
  T* operator->() { return &Value(); }

  /// Why it failed; only on failure.
  const std::string& ErrorMessage() const {
    assert(!Ok());
    return std::get<Error>(state_).message;
  }

 private:
  std::variant<T, Error> state_;
};

/// Success with nothing to give, or an error: `return {};` succeeds.
template <>
class [[nodiscard]] Result<void> {
 public:
  /// A success.
  Result() = default;
  /// A failure with `error`'s message.
  Result(Error error) : error_(std::move(error.message)), failed_(true) {}

  /// True on success.
  bool Ok() const { return !failed_; }
  /// Same as Ok().
  explicit operator bool() const { return Ok(); }
  /// Why it failed; only on failure.
  const std::string& ErrorMessage() const {
    assert(failed_);
    return error_;
  }

 private:
  std::string error_;
  bool failed_ = false;
};

}  // namespace lapswap
