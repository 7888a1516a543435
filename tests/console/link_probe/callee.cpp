// The definition CallerProbe links to, returning a constant 1.
int CalleeProbe() {
  return 1;
}
