// The tokens of a POV-Ray scene file, as far as the importer needs them:
// words (keywords and identifiers), numbers, strings, directives (#word),
// single characters, and the comments between them.  It knows nothing of
// what the words mean.
#ifndef IMPORT_SCENE_TOKENS_H
#define IMPORT_SCENE_TOKENS_H

#include <cstddef>
#include <string>
#include <vector>

enum token_kind {
    TOK_WORD,      // a keyword or an identifier
    TOK_NUMBER,    // 1, 2.5, .5e-3
    TOK_STRING,    // "..." with its quotes
    TOK_DIRECTIVE, // #declare, # if: the word after the '#'
    TOK_CHAR,      // any other character: { } ( ) [ ] < > , ; = + - ...
    TOK_COMMENT    // // to the end of the line, or /* ... */ (nested)
};

class scene_token {
public:
    int kind = TOK_CHAR;
    int begin = 0, end = 0; // byte offsets in the text, end excluded
    int line = 1;           // line of the first byte, from 1
    char word[32] = "";     // the word of a WORD or DIRECTIVE (cut), the character of a CHAR
};

// Splits text into tokens.  0 done; 1 the text ends inside a string or a
// block comment, with *bad_line the line where that began.
int tokenize_scene(const std::string &text, std::vector<scene_token> *tokens, int *bad_line);

// The token's text.
std::string token_text(const std::string &text, const scene_token &t);

// 1 when t is the character c.
int is_char(const scene_token &t, char c);
// 1 when t is the word w.
int is_word(const scene_token &t, const char *w);

// 1 when word is one of the n words of list.
int word_in(const char *word, const char *const *list, size_t n);
template <size_t N> int word_in(const char *word, const char *const (&list)[N])
{
    return word_in(word, list, N);
}

#endif
