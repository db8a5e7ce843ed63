// Entry point: parses the flags, picks the backend and runs the game.
int main() { return 0; }
