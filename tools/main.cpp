#include <cstdio>

int main() {
    std::printf("悠衡家园\n");
    return 0;
}
