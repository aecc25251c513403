// A value or an error message: how the stream reader and the save-file code
// report failures without throwing.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace lapswap::nrbf {

struct Error {
  std::string message;
};

template <class T>
class Result {
 public:
  Result(T value) : mState(std::move(value)) {}
  Result(Error error) : mState(std::move(error)) {}

  bool Ok() const { return std::holds_alternative<T>(mState); }
  const T& Value() const { return std::get<T>(mState); }
  T& Value() { return std::get<T>(mState); }
  const std::string& ErrorMessage() const { return std::get<Error>(mState).message; }

 private:
  std::variant<T, Error> mState;
};

}  // namespace lapswap::nrbf
