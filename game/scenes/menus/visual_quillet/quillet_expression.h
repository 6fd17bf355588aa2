#pragma once
// QuilletExpression: the expressions of Quillet's "calc" command.
//
// Operands are numbers ("3", "2.5"), text constants ("hello.S", the part before ".S"),
// "true"/"false" and variable names, which may hold '.' and '#' ("U1.x", "auto_variable#1").
// Operators, loosest first: or ||, and &&, not !, comparisons (< <= > >= == !=), + -,
// * / %, unary minus, parentheses. "+" joins texts; vectors add, subtract and scale.
// Numbers are doubles throughout, so 7 / 2 is 3.5.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/variant.h"

namespace pello {

class QuilletExpression {
public:
    // The value of a variable, or null when there is none of that name.
    using Lookup = std::function<const Variant*(std::string_view name)>;

    // Evaluates `text`; on failure answers false with the reason in `error`.
    static bool evaluate(std::string_view text, const Lookup& lookup, Variant& out, std::string& error);

    // Quillet's truth: a non-zero number, a non-empty text, a live object, any vector.
    static bool truthy(const Variant& v);
    // The printed form: whole numbers without a fraction ("3", not "3.0").
    static std::string to_text(const Variant& v);
};

}  // namespace pello
