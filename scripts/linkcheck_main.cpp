// Entry point of the link checks: the executable exists only to be linked.
int main() { return 0; }
