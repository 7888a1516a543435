/*
 * Makes the statements of a script as plain data, pairing what a statement does with the line it
 * is known by. Text and Name make the pieces that a Print puts together; nothing is run here.
 */
#include "quiz_script.hpp"

#include <utility>

namespace gramlet::script {

Piece Text(std::string_view text, console::PrintEnd end) {
  return {Piece::Kind::Literal, text, end};
}

Piece Name(console::PrintEnd end) {
  return {Piece::Kind::Name, {}, end};
}

Statement SetColor(int foreground, int background, unsigned line) {
  return {SetColorStatement{foreground, background}, line};
}

Statement SetWidth(int columns, unsigned line) {
  return {SetWidthStatement{columns}, line};
}

Statement ClearScreen(unsigned line) {
  return {ClearScreenStatement{}, line};
}

// Short form for a single literal that ends its line.
Statement Print(std::string_view text, unsigned line) {
  return {PrintStatement{{Text(text, EndLine)}}, line};
}

Statement Print(std::vector<Piece> pieces, unsigned line) {
  return {PrintStatement{std::move(pieces)}, line};
}

// Differs from ReadReply only in where the typed text goes.
Statement ReadName(std::string_view prompt, console::InputOptions options, unsigned line) {
  return {ReadStatement{prompt, options, ReadStatement::Into::Name}, line};
}

Statement ReadReply(std::string_view prompt, console::InputOptions options, unsigned line) {
  return {ReadStatement{prompt, options, ReadStatement::Into::Reply}, line};
}

// Carries no data besides its line.
Statement Jump(unsigned line) {
  return {JumpStatement{}, line};
}

Statement EndProgram(unsigned line) {
  return {EndProgramStatement{}, line};
}

}  // namespace gramlet::script
