/*
 * Hands the command line to pagrex::launch and returns its result.
 */
#include "Launch.h"

int main(int argc, char **argv)
{
    return pagrex::launch(argc, argv);
}
