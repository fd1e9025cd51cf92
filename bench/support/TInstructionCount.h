#pragma once
// Instructions this thread retires in user space, from the kernel's hardware counter; the
// count does not move with the load of the machine, as a time does.

// Counts from construction until Stop; Available is false where the kernel or the machine
// has no such counter (a virtual machine, a locked-down kernel).
class TInstructionCount {
public:
    TInstructionCount();
    ~TInstructionCount();
    TInstructionCount(const TInstructionCount&) = delete;
    TInstructionCount& operator=(const TInstructionCount&) = delete;

    bool Available() const { return FFd >= 0; }
    // The instructions since construction; -1 when not Available.
    double Stop();

private:
    int FFd = -1;
};
