#include "bvtest.h"

int main(int argc, char** argv)
{
    return BVTest::RunNamed(argc, argv);
}
