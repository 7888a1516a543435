// A room that calls a function of another room: it links only when it names that room.
int CalleeProbe();

int CallerProbe() {
  return CalleeProbe();
}
