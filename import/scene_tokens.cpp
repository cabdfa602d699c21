/*
 * Cuts scene text into tokens in one pass from left to right. tokenize_scene picks a token's kind
 * from the character at i, moves i past the token and stores its byte offsets. Comments become
 * tokens too, while white space between tokens is dropped after its newlines are counted. The
 * helpers at the end read those tokens, and token_text needs the same text that was tokenized.
 */
#include "import/scene_tokens.h"

#include <cctype>
#include <cstring>

#include "platform/bounded_text.h"

namespace {

// The cast keeps bytes above 127 from reaching isalpha as negative values, which is undefined.
int word_start(char c) { return std::isalpha((unsigned char)c) || c == '_'; }
int word_char(char c) { return std::isalnum((unsigned char)c) || c == '_'; }

// The end of the word starting at i.
size_t word_end(const std::string &s, size_t i)
{
    while (i < s.size() && word_char(s[i])) i++;
    return i;
}

// The end of the number starting at i (digits, a point, an exponent).
size_t number_end(const std::string &s, size_t i)
{
    while (i < s.size() && std::isdigit((unsigned char)s[i])) i++;
    if (i < s.size() && s[i] == '.') {
        i++;
        while (i < s.size() && std::isdigit((unsigned char)s[i])) i++;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        // An e belongs to the number only when a digit follows, after an optional sign: 2e-3 is
        // one number, but 2em is the number 2 and the word em.
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) j++;
        if (j < s.size() && std::isdigit((unsigned char)s[j])) {
            i = j;
            while (i < s.size() && std::isdigit((unsigned char)s[i])) i++;
        }
    }
    return i;
}

} // namespace

int tokenize_scene(const std::string &s, std::vector<scene_token> *tokens, int *bad_line)
{
    tokens->clear();
    int line = 1;
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == '\n') {
            line++;
            i++;
            continue;
        }
        if (std::isspace((unsigned char)c)) {
            i++;
            continue;
        }
        scene_token t;
        t.begin = (int)i;
        t.line = line;
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            t.kind = TOK_COMMENT;
            while (i < s.size() && s[i] != '\n') i++;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            // Block comments nest, as POV-Ray reads them.
            t.kind = TOK_COMMENT;
            int depth = 0;
            while (i < s.size()) {
                if (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '*') {
                    depth++;
                    i += 2;
                } else if (s[i] == '*' && i + 1 < s.size() && s[i + 1] == '/') {
                    i += 2;
                    if (--depth == 0) break;
                } else {
                    if (s[i] == '\n') line++;
                    i++;
                }
            }
            if (depth != 0) {
                *bad_line = t.line;
                return 1;
            }
        } else if (c == '"') {
            t.kind = TOK_STRING;
            i++;
            while (i < s.size() && s[i] != '"') {
                // Skips an escaped character, so \" does not end the string; a newline after a
                // backslash is left for the line count below.
                if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] != '\n') i++;
                if (s[i] == '\n') line++;
                i++;
            }
            if (i >= s.size()) {
                *bad_line = t.line;
                return 1;
            }
            i++;
        } else if (c == '#') {
            size_t j = i + 1;
            while (j < s.size() && (s[j] == ' ' || s[j] == '\t')) j++;
            if (j < s.size() && word_start(s[j])) {
                // begin stays at the '#', so the token's text for "# if" includes the '#' and the
                // blank, while word holds just if.
                t.kind = TOK_DIRECTIVE;
                size_t e = word_end(s, j);
                copy_cut(t.word, s.c_str() + j, (int)std::min(sizeof t.word, e - j + 1));
                i = e;
            } else {
                t.kind = TOK_CHAR;
                t.word[0] = c;
                i++;
            }
        } else if (word_start(c)) {
            t.kind = TOK_WORD;
            size_t e = word_end(s, i);
            // The size is the word's length plus one, at most 32: camera gives 7.
            copy_cut(t.word, s.c_str() + i, (int)std::min(sizeof t.word, e - i + 1));
            i = e;
        } else if (std::isdigit((unsigned char)c) ||
                   (c == '.' && i + 1 < s.size() && std::isdigit((unsigned char)s[i + 1]) &&
                    !(i > 0 && (word_char(s[i - 1]) || s[i - 1] == ')' || s[i - 1] == ']')))) {
            // A point starts a number in .5 but not in v.5 or a[0].5, where it follows a word
            // character or a closing bracket.
            t.kind = TOK_NUMBER;
            i = number_end(s, i);
        } else {
            t.kind = TOK_CHAR;
            t.word[0] = c;
            i++;
        }
        t.end = (int)i;
        tokens->push_back(t);
    }
    return 0;
}

std::string token_text(const std::string &text, const scene_token &t)
{
    return text.substr((size_t)t.begin, (size_t)(t.end - t.begin));
}

int is_char(const scene_token &t, char c) { return t.kind == TOK_CHAR && t.word[0] == c; }

int is_word(const scene_token &t, const char *w)
{
    // A directive never matches here: #declare is not the word declare.
    return t.kind == TOK_WORD && std::strcmp(t.word, w) == 0;
}

int word_in(const char *word, const char *const *list, size_t n)
{
    for (size_t i = 0; i < n; i++)
        if (std::strcmp(word, list[i]) == 0) return 1;
    return 0;
}
