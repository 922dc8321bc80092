-- The VAT register books (340): one row per company, month (mensu "M") or quarter ("T").
-- Common columns: cif and ndir (the address-book entry), list (state: "G" generated, "L"
-- listed, "T" AEAT file written), bloqueo ("S" locked), error (revision mark of the sibling
-- programs), fecper, fecpres, comdev, ingre (amount) and csv (filing code).
-- The books' own columns: decla (declaration kind, "1"), njust and njustant (declaration
-- number and the previous one) and nfic (full path of the file written).
CREATE TABLE IF NOT EXISTS mod340 (
    ano INTEGER,
    apli VARCHAR(1),
    emp INTEGER,
    per INTEGER,
    mensu VARCHAR(1),
    cif VARCHAR(15),
    ndir INTEGER,
    list VARCHAR(1),
    bloqueo VARCHAR(1),
    error VARCHAR(1),
    fecper DATE,
    fecpres DATE,
    comdev VARCHAR(1),
    ingre DOUBLE PRECISION,
    csv VARCHAR(20),
    decla VARCHAR(1),
    njust VARCHAR(13),
    njustant VARCHAR(13),
    nfic VARCHAR(255)
);
CREATE INDEX IF NOT EXISTS mod340_clave ON mod340 (ano, apli, emp, per, mensu);
