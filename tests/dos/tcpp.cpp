// A Turbo C++ program: the old stream headers, a file written and read back, manipulators, a
// line formatted into an array, a handler for new, and a void main whose last call leaves 3.
#include <fstream.h>
#include <iomanip.h>
#include <iostream.h>
#include <new.h>
#include <strstrea.h>

int three() { return 3; }

void no_memory() { cout << "no memory" << endl; }

void main()
{
  ofstream out("SCORES.DAT");
  out << 42 << ' ' << 7 << endl;
  out.close();
  ifstream in("SCORES.DAT");
  int a = 0, b = 0;
  in >> a >> b;
  cout << "scores" << setw(4) << a << setw(4) << setfill('0') << b << endl;
  char line[16];
  ostrstream text(line, sizeof line);
  set_new_handler(no_memory);
  text << "level " << hex << 26 << ends;
  cout << line << endl;
  three();
}
