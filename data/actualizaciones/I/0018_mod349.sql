-- Returns of model 349: one row per operation line of a company, period and period kind
-- (kind "A": the annual return, period 0); the lines of a period are its statement, whose
-- state (list), lock (bloqueo) and change-of-periodicity mark (camper) every line repeats.
-- The columns follow the record's table of fields (src/models/m349/campos349.cpp); a test
-- checks that the two agree.
CREATE TABLE IF NOT EXISTS mod349 (
    -- the line: year, application, company, period, period kind and number within the period
    ano INTEGER,
    apli VARCHAR(1),
    emp INTEGER,
    per INTEGER,
    mensu VARCHAR(1),
    b349_lin INTEGER,
    -- the declaring company: its NIF and address-book entry
    cif VARCHAR(15),
    ndir INTEGER,
    -- "S" a rectification line
    recti VARCHAR(1),
    -- the declared operator (country "XX": the line of a period without operations), key, base
    b349_pais VARCHAR(2),
    b349_nif VARCHAR(15),
    b349_nombr VARCHAR(160),
    b349_tipo VARCHAR(1),
    b349_base DOUBLE PRECISION,
    -- rectification line: base declared before, year and period corrected
    b349_n1 DOUBLE PRECISION,
    b349_ejer VARCHAR(4),
    b349_prec VARCHAR(2),
    -- key "C": the substitute
    b349_paiss VARCHAR(2),
    b349_nifs VARCHAR(15),
    b349_nombrs VARCHAR(160),
    -- end of the period, change-of-periodicity mark
    fecper DATE,
    camper VARCHAR(1),
    -- common columns: state ("G" generated, "L" listed, "T" AEAT file written), lock ("S"),
    -- revision mark of the sibling programs, presentation date, compensation, amount, filing code
    list VARCHAR(1),
    bloqueo VARCHAR(1),
    error VARCHAR(1),
    fecpres DATE,
    comdev VARCHAR(1),
    ingre DOUBLE PRECISION,
    csv VARCHAR(20)
);
CREATE UNIQUE INDEX IF NOT EXISTS mod349_linea ON mod349 (ano, apli, emp, per, mensu, b349_lin);
