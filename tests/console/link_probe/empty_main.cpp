// The program a room is linked into whole, alone with the rooms it names: every call its
// objects make must be defined there.
int main() {
  return 0;
}
