#pragma once
// What the frame's toolbar reaches of the main window: the click handlers of
// some of its menu items. The main window registers itself while it exists, so
// the frame knows it only through this interface.

class AtajosPrincipal {
public:
    virtual ~AtajosPrincipal() = default;
    virtual void mnupres_Click() = 0;
    virtual void MnuLrelEmp_Click() = 0;
    virtual void mnuRelModImp_Click() = 0;
    virtual void mnupend_Click() = 0;
    virtual void mnupendmen_Click() = 0;
    virtual void mnuSelImpre_Click() = 0;

    // The main window shown (nullptr before start-up shows it and after it closes).
    static AtajosPrincipal *Actual() { return actual_; }
    static void EstableceActual(AtajosPrincipal *a) { actual_ = a; }

private:
    inline static AtajosPrincipal *actual_ = nullptr;
};
