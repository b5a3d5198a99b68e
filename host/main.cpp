/*
 * Entry point: the process exits with lumora::run's status.
 */
#include "host/run.h"

int main(int argc, char** argv)
{
    return lumora::run(argc, argv);
}
