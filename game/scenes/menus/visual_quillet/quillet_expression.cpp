/*
 * Evaluates an expression in two passes: tokenize cuts the whole text into tokens, then Parser
 * walks them and computes values as it goes, without building a tree. Each parse method handles
 * one level of precedence and calls the next tighter one for its operands, down to parse_primary,
 * where brackets start again from the loosest. The methods share a position and a failure flag.
 * After a failure they return empty values and their loops stop, so the error surfaces once, in
 * run.
 */
#include "game/scenes/menus/visual_quillet/quillet_expression.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/object.h"

namespace pello {

namespace {

// Since '.' belongs to names, "U1.x" is read as one word and the ".S" suffix stays attached to its
// text until tokenize strips it.
bool name_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '#' || c == '.';
}

// text holds the operator in symbol form, the name, or a text constant without its suffix; number
// has a meaning for NUMBER alone.
struct Token {
    enum Kind { NUMBER, TEXT, NAME, OP, END } kind;
    std::string text;
    double number = 0;
};

// Ends a successful list with an END token. The parser never steps past it, so peek needs no
// bounds check.
bool tokenize(std::string_view s, std::vector<Token>& out, std::string& error) {
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   (c == '.' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            // Takes digits and dots greedily, so "1.2.3" arrives as one word. from_chars then
            // stops after "1.2", and the check on where it stopped refuses the word.
            size_t j = i;
            while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == '.')) ++j;
            // "1.S" is the text "1", not a number.
            if (j < s.size() && name_char(s[j])) {
                while (j < s.size() && name_char(s[j])) ++j;
                const std::string_view word = s.substr(i, j - i);
                // "2x" is refused here, and so is "1e5", because the letter e ends the run of
                // digits and counts as a name character.
                if (word.size() < 2 || word.substr(word.size() - 2) != ".S") {
                    error = "'" + std::string(word) + "' is neither a number nor a name";
                    return false;
                }
                out.push_back({Token::TEXT, std::string(word.substr(0, word.size() - 2))});
                i = j;
                continue;
            }
            double value = 0;
            const auto [end, ec] = std::from_chars(s.data() + i, s.data() + j, value);
            if (ec != std::errc() || end != s.data() + j) {
                error = "'" + std::string(s.substr(i, j - i)) + "' is not a number";
                return false;
            }
            out.push_back({Token::NUMBER, std::string(s.substr(i, j - i)), value});
            i = j;
        } else if (name_char(c)) {
            size_t j = i;
            while (j < s.size() && name_char(s[j])) ++j;
            const std::string word(s.substr(i, j - i));
            // A bare ".S" is long enough to pass and gives the empty text.
            if (word.size() >= 2 && word.ends_with(".S")) {
                out.push_back({Token::TEXT, word.substr(0, word.size() - 2)});
            } else if (word == "and" || word == "or" || word == "not") {
                // Words become symbols, so the parser knows one spelling of each operator. It also
                // means a variable called "and", "or" or "not" cannot be read in an expression.
                out.push_back({Token::OP, word == "and" ? "&&" : word == "or" ? "||" : "!"});
            } else {
                out.push_back({Token::NAME, word});
            }
            i = j;
        } else {
            static constexpr std::string_view TWO[] = {"<=", ">=", "==", "!=", "&&", "||"};
            std::string op(1, c);
            for (std::string_view two : TWO) {
                // At the last character substr yields just one character, which matches no pair.
                if (s.substr(i, 2) == two) op = std::string(two);
            }
            // A lone '=', '&' or '|' is not in this list, so those characters pass only as part of
            // a pair.
            if (op.size() == 1 && std::string_view("+-*/%()<>!").find(c) == std::string_view::npos) {
                error = std::string("unexpected '") + c + "'";
                return false;
            }
            out.push_back({Token::OP, op});
            i += op.size();
        }
    }
    out.push_back({Token::END, ""});
    return true;
}

// Recursive descent over the tokens; the first failure is kept and ends the evaluation.
class Parser {
public:
    Parser(const std::vector<Token>& tokens, const QuilletExpression::Lookup& lookup, std::string& error)
        : tokens_(tokens), lookup_(lookup), error_(error) {}

    // out is overwritten even when the run fails, so its value counts only after a true answer.
    bool run(Variant& out) {
        out = parse_or();
        if (failed_) return false;
        // Tokens left over mean the expression ended early: in "3 4" the 3 is a complete value and
        // the 4 is reported as unexpected.
        if (peek().kind != Token::END) return fail("unexpected '" + peek().text + "'");
        return true;
    }

private:
    const Token& peek() const { return tokens_[pos_]; }
    bool accept(std::string_view op) {
        if (peek().kind == Token::OP && peek().text == op) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool fail(std::string message) {
        if (!failed_) error_ = std::move(message);
        failed_ = true;
        return false;
    }
    // Brackets and prefix operators recurse: past this depth the expression is refused
    // rather than allowed to run the stack out.
    static constexpr int MAX_NESTING = 256;
    // Counts the level before testing it, so a refused level has been counted too.
    bool nest() {
        if (++nesting_ <= MAX_NESTING) return true;
        fail("the expression nests deeper than " + std::to_string(MAX_NESTING));
        return false;
    }
    // Takes back the count made by nest on every way out of a method. It is created before nest is
    // called, so that a refused level is also taken back.
    struct Nested {
        int& depth;
        ~Nested() { --depth; }
    };

    // The right side is evaluated even when the left already decides the result, because parsing
    // it is what moves past its tokens. An unknown name there therefore fails the expression. With
    // no operator present the operand passes through unchanged; with one, the result is a boolean.
    Variant parse_or() {
        Variant left = parse_and();
        while (!failed_ && accept("||")) {
            Variant right = parse_and();
            left = QuilletExpression::truthy(left) || QuilletExpression::truthy(right);
        }
        return left;
    }
    Variant parse_and() {
        Variant left = parse_not();
        while (!failed_ && accept("&&")) {
            Variant right = parse_not();
            left = QuilletExpression::truthy(left) && QuilletExpression::truthy(right);
        }
        return left;
    }
    // Sits above the comparisons, so "not a == b" negates the whole comparison. Tighter levels do
    // not know '!': "1 + !x" is refused, while "1 + (!x)" gets through to here by way of the
    // brackets.
    Variant parse_not() {
        if (accept("!")) {
            Nested scope{nesting_};
            if (!nest()) return Variant();
            return Variant(!QuilletExpression::truthy(parse_not()));
        }
        return parse_comparison();
    }
    Variant parse_comparison() {
        Variant left = parse_sum();
        // Comparisons chain from the left: "a < b < c" compares the boolean result of "a < b" with
        // c.
        static constexpr std::string_view OPS[] = {"<=", ">=", "==", "!=", "<", ">"};
        for (bool again = true; again && !failed_;) {
            again = false;
            for (std::string_view op : OPS) {
                if (!accept(op)) continue;
                // If the right side fails, compare still runs on its empty value; any complaint it
                // makes is dropped because fail keeps the first message.
                left = compare(op, left, parse_sum());
                again = true;
                break;
            }
        }
        return left;
    }
    Variant compare(std::string_view op, const Variant& a, const Variant& b) {
        if (op == "==" || op == "!=") {
            // Two numbers are compared as doubles whatever their Variant types; other pairs use
            // the equality of Variant.
            const bool same = a.is_number() && b.is_number() ? a.as_real() == b.as_real() : a == b;
            return Variant(op == "==" ? same : !same);
        }
        int order = 0;
        if (a.is_number() && b.is_number()) {
            order = a.as_real() < b.as_real() ? -1 : a.as_real() > b.as_real() ? 1 : 0;
        } else if (a.type() == Variant::STRING && b.type() == Variant::STRING) {
            // The sign of the result is what counts, as with the -1, 0 and 1 of the numeric case.
            order = a.as_string().compare(b.as_string());
        } else {
            fail("cannot order " + QuilletExpression::to_text(a) + " and " + QuilletExpression::to_text(b));
            return Variant();
        }
        if (op == "<") return Variant(order < 0);
        if (op == "<=") return Variant(order <= 0);
        if (op == ">") return Variant(order > 0);
        return Variant(order >= 0);
    }
    // Folding into left makes the operators group from the left: "10 - 3 - 2" gives 7 and then 5.
    // parse_product works the same way.
    Variant parse_sum() {
        Variant left = parse_product();
        while (!failed_) {
            if (accept("+")) {
                left = arithmetic('+', left, parse_product());
            } else if (accept("-")) {
                left = arithmetic('-', left, parse_product());
            } else {
                break;
            }
        }
        return left;
    }
    Variant parse_product() {
        Variant left = parse_unary();
        while (!failed_) {
            char op = 0;
            if (accept("*")) op = '*';
            else if (accept("/")) op = '/';
            else if (accept("%")) op = '%';
            else break;
            left = arithmetic(op, left, parse_unary());
        }
        return left;
    }
    Variant parse_unary() {
        const bool minus = accept("-");
        if (minus || accept("+")) {
            Nested scope{nesting_};
            if (!nest()) return Variant();
            Variant value = parse_unary();
            // Negating by a multiplication with -1 reuses the rules of arithmetic, so a vector is
            // negated on both axes and a text is refused. A leading '+' hands back any value as it
            // is.
            return minus ? arithmetic('*', value, Variant(-1.0)) : value;
        }
        return parse_primary();
    }
    Variant parse_primary() {
        if (failed_) return Variant();
        const Token& t = peek();
        switch (t.kind) {
            case Token::NUMBER: ++pos_; return Variant(t.number);
            case Token::TEXT: ++pos_; return Variant(t.text);
            case Token::NAME: {
                // t refers to the token and not to the position, so it still names the variable
                // after this step.
                ++pos_;
                // Variables are looked up first, so one called "true" or "false" hides the
                // constant.
                if (const Variant* v = lookup_(t.text)) return *v;
                if (t.text == "true") return Variant(true);
                if (t.text == "false") return Variant(false);
                fail("unknown variable '" + t.text + "'");
                return Variant();
            }
            case Token::OP:
                if (accept("(")) {
                    Nested scope{nesting_};
                    if (!nest()) return Variant();
                    Variant inner = parse_or();
                    if (!failed_ && !accept(")")) fail("missing ')'");
                    return inner;
                }
                fail("unexpected '" + t.text + "'");
                return Variant();
            case Token::END: fail("the expression ends too soon"); return Variant();
        }
        return Variant();
    }
    Variant arithmetic(char op, const Variant& a, const Variant& b) {
        // A failed operand arrives as an empty value; leaving here avoids working on it.
        if (failed_) return Variant();
        if (a.is_number() && b.is_number()) {
            const double x = a.as_real();
            const double y = b.as_real();
            switch (op) {
                case '+': return Variant(x + y);
                case '-': return Variant(x - y);
                case '*': return Variant(x * y);
                // Reached by '/' and '%', which share the zero test. fmod keeps the sign of the
                // left operand, so "-7 % 3" is -1.
                default:
                    if (y == 0) {
                        fail("division by zero");
                        return Variant();
                    }
                    return Variant(op == '/' ? x / y : std::fmod(x, y));
            }
        }
        // Pairs of numbers were dealt with above, so "1 + 2" is 3, while "1 + 2.S" joins into the
        // text "12".
        if (op == '+' && (a.type() == Variant::STRING || b.type() == Variant::STRING)) {
            return Variant(QuilletExpression::to_text(a) + QuilletExpression::to_text(b));
        }
        const bool va = a.type() == Variant::VECTOR2;
        const bool vb = b.type() == Variant::VECTOR2;
        if (va && vb && (op == '+' || op == '-')) {
            return Variant(op == '+' ? a.as_vector2() + b.as_vector2() : a.as_vector2() - b.as_vector2());
        }
        // A vector can be multiplied from either side but only divided by a number; a number
        // divided by a vector falls through to the error below.
        if ((va && b.is_number() && (op == '*' || op == '/')) || (vb && a.is_number() && op == '*')) {
            const Vector2 v = va ? a.as_vector2() : b.as_vector2();
            const double k = va ? b.as_real() : a.as_real();
            if (op == '/' && k == 0) {
                fail("division by zero");
                return Variant();
            }
            // Division becomes a multiplication: (3, 4) / 2 has f = 0.5 and gives (1.5, 2).
            const double f = op == '/' ? 1.0 / k : k;
            return Variant(Vector2(real_t(v.x * f), real_t(v.y * f)));
        }
        fail(std::string("cannot apply '") + op + "' to " + QuilletExpression::to_text(a) + " and " +
             QuilletExpression::to_text(b));
        return Variant();
    }

    // These refer to objects of the caller, which must outlive the parser; evaluate uses it as a
    // temporary within one statement.
    const std::vector<Token>& tokens_;
    const QuilletExpression::Lookup& lookup_;
    std::string& error_;
    size_t pos_ = 0;
    bool failed_ = false;
    int nesting_ = 0;
};

}  // namespace

bool QuilletExpression::evaluate(std::string_view text, const Lookup& lookup, Variant& out, std::string& error) {
    std::vector<Token> tokens;
    if (!tokenize(text, tokens, error)) return false;
    // Blank text leaves the END token alone; catching it here gives a clearer message than the
    // parser would.
    if (tokens.size() == 1) {
        error = "the expression is empty";
        return false;
    }
    return Parser(tokens, lookup, error).run(out);
}

bool QuilletExpression::truthy(const Variant& v) {
    switch (v.type()) {
        case Variant::VECTOR2: return true;
        case Variant::OBJECT: return v.as_object() != nullptr;
        default: return v.as_bool();
    }
}

std::string QuilletExpression::to_text(const Variant& v) {
    if (v.is_number()) {
        const double d = v.as_real();
        // The bound keeps the cast within int64_t and within the whole numbers a double holds
        // exactly. 3.0 prints as "3"; 1e15 itself goes to the format below and prints as "1e+15".
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(int64_t(d));
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.10g", d);
        return buf;
    }
    if (v.type() == Variant::VECTOR2) {
        const Vector2 p = v.as_vector2();
        // Each axis goes through the number case above, so a vector prints like "(1, 2.5)".
        return "(" + to_text(Variant(double(p.x))) + ", " + to_text(Variant(double(p.y))) + ")";
    }
    if (v.type() == Variant::OBJECT) {
        const Object* o = v.as_object();
        return o ? "<" + o->get_class() + ">" : std::string("<freed object>");
    }
    return v.as_string();
}

}  // namespace pello
