/*
 * Turns a std::type_info into a readable name and cuts such a name down to the bare type name.
 */
#include "core/di/type_key.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace di {

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its buffer with malloc, so it has to be released with free.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string ShortName(std::string_view demangled) {
  // The last "::" outside template arguments starts the short name.
  int depth = 0;
  size_t start = 0;
  size_t end = demangled.size();
  for (size_t i = 0; i < demangled.size(); ++i) {
    const char c = demangled[i];
    if (c == '<') {
      if (depth++ == 0) end = i;
    } else if (c == '>') {
      --depth;
    } else if (depth == 0 && c == ':' && i + 1 < demangled.size() && demangled[i + 1] == ':') {
      // A "::" after a closed argument list starts the name anew: "a::B<x::Y>" gives "B", but in
      // "a::B<x::Y>::C" the end set at '<' is dropped and the result is "C".
      start = i + 2;
      end = demangled.size();
    }
  }
  return std::string(demangled.substr(start, (end > start ? end : demangled.size()) - start));
}

}  // namespace di
