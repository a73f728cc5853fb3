// Links the rooms of src/platform/ that stand on Qt Core alone into a program of their own: the
// link fails if any of them uses Qt Gui or Widgets, or code of a floor above. Never run.
int main() { return 0; }
