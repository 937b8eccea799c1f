// Linked with every object of one program layer: the link fails when the layer calls into a
// layer that it does not link.
int main() {
    return 0;
}
