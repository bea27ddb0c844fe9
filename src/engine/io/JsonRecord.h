#pragma once
/// Saved records as compact JSON. A record lists its stored fields once, in
/// declaration order, and the writer and reader follow that list:
///
///   struct Ore {
///     int id = 0;
///     float life = -1;
///     std::vector<int> cells;
///     Sprite* sprite = nullptr;  // run-time reference: not listed, not stored
///     static constexpr auto Fields() {
///       return dr::FieldList(dr::Field("id", &Ore::id), dr::Field("life", &Ore::life),
///                            dr::Field("cells", &Ore::cells));
///     }
///   };
///
/// (A record that cannot be edited specialises dr::RecordFields<T> with a
/// `static constexpr auto Get()` returning the same list.)
///
/// Stored types: bool, integers, enumerations (as their integer value), float,
/// double, std::string, std::vector of any of these, and nested records.
///
/// Writing: one object, no blanks or line breaks, keys in list order; floats
/// and doubles in the shortest text that reads back to the same value; an
/// empty string as "" and an empty list as []. A NaN or infinity is written
/// as null (and logged): JSON has no text for it.
///
/// Reading overlays the text on a record: keys present overwrite their field,
/// missing keys leave it as it was (the constructor default for a new record),
/// unknown keys are ignored, null in a float or double field leaves it too.
/// A key of the wrong type or out of range fails the whole read with a
/// JsonError naming the key path ("list[3].life"); the record is then left
/// unchanged. No input crashes the reader.
#include <nlohmann/json.hpp>

#include <cfloat>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/io/JsonText.h"

namespace dr {

/// One stored field: its key and the member it maps to.
template <class T, class M>
struct Field {
  constexpr Field(const char* fieldName, M T::*fieldMember)
      : name(fieldName), member(fieldMember) {}
  std::string_view name;
  M T::*member;
};

/// The list a record's Fields() returns.
template <class... F>
constexpr auto FieldList(F... fields) {
  return std::tuple<F...>(fields...);
}

/// The stored fields of T; by default T::Fields().
template <class T>
struct RecordFields {
  static constexpr auto Get() requires requires { T::Fields(); }
  { return T::Fields(); }
};

template <class T>
concept JsonRecord = requires {
  RecordFields<T>::Get();
};

/// Why a text could not be read into a record.
struct JsonError {
  /// Path of the offending key ("list[3].life"); empty for the text as a whole.
  std::string key;
  std::string message;
  /// "list[3].life: expected a number, found string" (or just the message).
  std::string ToString() const { return key.empty() ? message : key + ": " + message; }
};

/// The exception form of JsonError, for callers that let errors travel.
class RecordError : public std::runtime_error {
 public:
  explicit RecordError(JsonError error)
      : std::runtime_error(error.ToString()), error_(std::move(error)) {}
  const JsonError& Error() const { return error_; }

 private:
  JsonError error_;
};

namespace json_record {

constexpr bool PlainName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

// Keys must be distinct and plain (letters, digits, '_'), so the writer can
// emit them without escaping. Checked at compile time for every record.
template <class Tuple>
constexpr bool ValidNames(const Tuple& fields) {
  return std::apply(
      [](const auto&... f) {
        std::string_view names[] = {f.name..., std::string_view()};
        constexpr std::size_t count = sizeof...(f);
        for (std::size_t i = 0; i < count; ++i) {
          if (!PlainName(names[i])) return false;
          for (std::size_t j = i + 1; j < count; ++j) {
            if (names[i] == names[j]) return false;
          }
        }
        return true;
      },
      fields);
}

template <JsonRecord T>
constexpr void CheckRecord() {
  static_assert(ValidNames(RecordFields<T>::Get()),
                "record keys must be distinct and made of letters, digits and '_'");
}

template <class V>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class V>
constexpr bool kIntegerLike =
    std::is_integral_v<V> && !std::is_same_v<V, bool> && !std::is_same_v<V, char> &&
    !std::is_same_v<V, char8_t> && !std::is_same_v<V, char16_t> && !std::is_same_v<V, char32_t> &&
    !std::is_same_v<V, wchar_t>;

void WarnNotFinite(std::string_view key);
void WarnBadUtf8(std::string_view key);

template <JsonRecord T>
void WriteRecord(std::string& out, const T& record);

template <class V>
void WriteValue(std::string& out, const V& value, std::string_view key) {
  if constexpr (std::is_same_v<V, bool>) {
    out += value ? "true" : "false";
  } else if constexpr (std::is_enum_v<V>) {
    WriteValue(out, static_cast<std::underlying_type_t<V>>(value), key);
  } else if constexpr (kIntegerLike<V> && std::is_signed_v<V>) {
    json_text::AppendInt(out, value);
  } else if constexpr (kIntegerLike<V>) {
    json_text::AppendUnsigned(out, value);
  } else if constexpr (std::is_same_v<V, float>) {
    if (!json_text::AppendFloat(out, value)) WarnNotFinite(key);
  } else if constexpr (std::is_same_v<V, double>) {
    if (!json_text::AppendDouble(out, value)) WarnNotFinite(key);
  } else if constexpr (std::is_same_v<V, std::string>) {
    if (!json_text::AppendString(out, value)) WarnBadUtf8(key);
  } else if constexpr (IsVector<V>::value) {
    out += '[';
    bool first = true;
    for (const auto& element : value) {
      if (!first) out += ',';
      first = false;
      WriteValue(out, static_cast<const typename V::value_type&>(element), key);
    }
    out += ']';
  } else if constexpr (JsonRecord<V>) {
    WriteRecord(out, value);
  } else {
    static_assert(sizeof(V) == 0, "this field type cannot be stored in a JSON record");
  }
}

template <JsonRecord T>
void WriteRecord(std::string& out, const T& record) {
  CheckRecord<T>();
  out += '{';
  bool first = true;
  std::apply(
      [&](const auto&... f) {
        auto one = [&](const auto& field) {
          if (!first) out += ',';
          first = false;
          out += '"';
          out.append(field.name);
          out.append("\":", 2);
          WriteValue(out, record.*(field.member), field.name);
        };
        (one(f), ...);
      },
      RecordFields<T>::Get());
  out += '}';
}

using Json = nlohmann::json;

bool Fail(JsonError* error, const std::string& path, std::string message);
bool FailType(JsonError* error, const std::string& path, const char* expected, const Json& found);

template <class I>
bool ReadInteger(const Json& json, I& value, const std::string& path, JsonError* error) {
  if (json.is_number_unsigned()) {
    auto u = json.get<std::uint64_t>();
    if (!std::in_range<I>(u)) return Fail(error, path, "integer out of range");
    value = static_cast<I>(u);
    return true;
  }
  if (json.is_number_integer()) {
    auto s = json.get<std::int64_t>();
    if (!std::in_range<I>(s)) return Fail(error, path, "integer out of range");
    value = static_cast<I>(s);
    return true;
  }
  if (json.is_number_float()) {
    double d = json.get<double>();
    bool whole = std::isfinite(d) && d == std::trunc(d);
    return Fail(error, path,
                whole ? "integer out of range" : "expected an integer, found a fraction");
  }
  return FailType(error, path, "an integer", json);
}

template <class F>
bool ReadFloating(const Json& json, F& value, const std::string& path, JsonError* error) {
  if (json.is_null()) return true;
  if (!json.is_number()) return FailType(error, path, "a number", json);
  double d = json.get<double>();
  if (!std::isfinite(d)) return Fail(error, path, "number out of range");
  if constexpr (std::is_same_v<F, float>) {
    // Below this the value still rounds to FLT_MAX (the text of FLT_MAX
    // itself reads as slightly more than FLT_MAX); from it on, to infinity.
    constexpr double kFloatOverflow = 0x1.ffffffp127;
    if (std::fabs(d) >= kFloatOverflow) return Fail(error, path, "number out of range for a float");
  }
  value = static_cast<F>(d);
  return true;
}

template <JsonRecord T>
bool ReadRecord(const Json& json, T& record, std::string& path, JsonError* error);

template <class V>
bool ReadValue(const Json& json, V& value, std::string& path, JsonError* error) {
  if constexpr (std::is_same_v<V, bool>) {
    if (!json.is_boolean()) return FailType(error, path, "true or false", json);
    value = json.get<bool>();
    return true;
  } else if constexpr (std::is_enum_v<V>) {
    std::underlying_type_t<V> raw{};
    if (!ReadInteger(json, raw, path, error)) return false;
    value = static_cast<V>(raw);
    return true;
  } else if constexpr (kIntegerLike<V>) {
    return ReadInteger(json, value, path, error);
  } else if constexpr (std::is_floating_point_v<V>) {
    return ReadFloating(json, value, path, error);
  } else if constexpr (std::is_same_v<V, std::string>) {
    if (!json.is_string()) return FailType(error, path, "a string", json);
    value = json.get_ref<const std::string&>();
    return true;
  } else if constexpr (IsVector<V>::value) {
    if (!json.is_array()) return FailType(error, path, "an array", json);
    V list;
    list.reserve(json.size());
    const std::size_t base = path.size();
    for (std::size_t i = 0; i < json.size(); ++i) {
      path += '[';
      path += std::to_string(i);
      path += ']';
      typename V::value_type element{};
      bool ok = ReadValue(json[i], element, path, error);
      path.resize(base);
      if (!ok) return false;
      list.push_back(std::move(element));
    }
    value = std::move(list);
    return true;
  } else if constexpr (JsonRecord<V>) {
    return ReadRecord(json, value, path, error);
  } else {
    static_assert(sizeof(V) == 0, "this field type cannot be stored in a JSON record");
  }
}

template <JsonRecord T>
bool ReadRecord(const Json& json, T& record, std::string& path, JsonError* error) {
  CheckRecord<T>();
  if (!json.is_object()) return FailType(error, path, "an object", json);
  return std::apply(
      [&](const auto&... f) {
        auto one = [&](const auto& field) {
          auto it = json.find(field.name);
          if (it == json.end()) return true;
          const std::size_t base = path.size();
          if (base > 0) path += '.';
          path += field.name;
          bool ok = ReadValue(*it, record.*(field.member), path, error);
          path.resize(base);
          return ok;
        };
        return (one(f) && ...);
      },
      RecordFields<T>::Get());
}

/// Parses a whole text; nullopt (with the parser's message) if it is no JSON.
std::optional<Json> Parse(std::string_view text, JsonError* error);

}  // namespace json_record

/// The record as one compact JSON object.
template <JsonRecord T>
std::string ToJson(const T& record) {
  std::string out;
  out.reserve(128);
  json_record::WriteRecord(out, record);
  return out;
}

/// Overlays an already parsed JSON value on `record` (rules above). On
/// failure `record` is unchanged and `error`, if given, says why.
template <JsonRecord T>
bool FromJsonValue(const nlohmann::json& json, T& record, JsonError* error = nullptr) {
  T copy = record;
  std::string path;
  if (!json_record::ReadRecord(json, copy, path, error)) return false;
  record = std::move(copy);
  return true;
}

/// Overlays the JSON text on `record` (rules above). On failure `record` is
/// unchanged and `error`, if given, says why.
template <JsonRecord T>
bool FromJson(std::string_view text, T& record, JsonError* error = nullptr) {
  auto json = json_record::Parse(text, error);
  return json && FromJsonValue(*json, record, error);
}

/// A new record (constructor defaults) read from the text, or nullopt.
template <JsonRecord T>
std::optional<T> ParseRecord(std::string_view text, JsonError* error = nullptr) {
  auto json = json_record::Parse(text, error);
  if (!json) return std::nullopt;
  std::optional<T> record(std::in_place);
  std::string path;
  if (!json_record::ReadRecord(*json, *record, path, error)) return std::nullopt;
  return record;
}

/// A new record read from the text; throws RecordError if it cannot be read.
template <JsonRecord T>
T ParseRecordOrThrow(std::string_view text) {
  JsonError error;
  auto record = ParseRecord<T>(text, &error);
  if (!record) throw RecordError(std::move(error));
  return std::move(*record);
}

/// True if the listed fields lie in the record in increasing address order,
/// i.e. the list follows declaration order. For the tests of saved records.
template <JsonRecord T>
bool FieldsInDeclarationOrder() {
  T record;  // only addresses are taken
  const char* last = nullptr;
  bool ordered = true;
  std::apply(
      [&](const auto&... f) {
        auto one = [&](const auto& field) {
          const char* at = reinterpret_cast<const char*>(&(record.*(field.member)));
          if (last && at <= last) ordered = false;
          last = at;
        };
        (one(f), ...);
      },
      RecordFields<T>::Get());
  return ordered;
}

}  // namespace dr
