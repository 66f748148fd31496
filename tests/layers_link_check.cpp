// Links every object of one layer's library with only the layers below it (and the recording
// kit): a call or a record up the layer order is an undefined reference, and the build stops.
int main() {
    return 0;
}
