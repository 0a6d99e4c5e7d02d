// A Turbo C++ program: the old stream headers, a file written and read back, manipulators, and
// a void main whose last call leaves 3.
#include <fstream.h>
#include <iomanip.h>
#include <iostream.h>

int three() { return 3; }

void main()
{
  ofstream out("SCORES.DAT");
  out << 42 << ' ' << 7 << endl;
  out.close();
  ifstream in("SCORES.DAT");
  int a = 0, b = 0;
  in >> a >> b;
  cout << "scores" << setw(4) << a << setw(4) << setfill('0') << b << endl;
  three();
}
