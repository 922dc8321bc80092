-- Work tables of the listing of declared amounts per NIF: one row per printed line
-- (lrelnif347) and the leased properties under a line (lrelnif347arr, tied to its
-- line by orden). usu is the computer that ran the listing: a run empties and
-- refills only its own rows.
CREATE TABLE IF NOT EXISTS lrelnif347 (
    usu VARCHAR(50),
    emp INTEGER,
    apli VARCHAR(1),
    cifemp VARCHAR(15),
    nomemp VARCHAR(160),
    razemp VARCHAR(50),
    perconemp VARCHAR(50),
    telemp VARCHAR(15),
    movilemp VARCHAR(30),
    emailemp VARCHAR(50),
    nifdec VARCHAR(15),
    nomdec VARCHAR(160),
    teldec VARCHAR(15),
    movildec VARCHAR(30),
    emaildec VARCHAR(50),
    clave VARCHAR(1),
    descla VARCHAR(50),
    os VARCHAR(1),
    al VARCHAR(1),
    oc VARCHAR(1),
    isp VARCHAR(1),
    od VARCHAR(1),
    desimp VARCHAR(30),
    imp1t DOUBLE PRECISION,
    imp2t DOUBLE PRECISION,
    imp3t DOUBLE PRECISION,
    imp4t DOUBLE PRECISION,
    total DOUBLE PRECISION,
    impmet DOUBLE PRECISION,
    ejeim INTEGER,
    tipo VARCHAR(1),
    orden INTEGER
);
CREATE INDEX IF NOT EXISTS lrelnif347_usu ON lrelnif347 (usu, orden);

CREATE TABLE IF NOT EXISTS lrelnif347arr (
    usu VARCHAR(50),
    emp INTEGER,
    clave VARCHAR(1),
    orden INTEGER,
    refcat VARCHAR(25),
    dir VARCHAR(200),
    total DOUBLE PRECISION,
    lin INTEGER
);
CREATE INDEX IF NOT EXISTS lrelnif347arr_usu ON lrelnif347arr (usu, orden, lin);
