-- The main window's list of 303 returns reads its columns from this index alone: a row of
-- the table holds some four hundred columns, and the engine walks a row's columns up to
-- the one it reads. The other engine reads the rows themselves as fast.
CREATE INDEX IF NOT EXISTS mod303_rejilla ON mod303 (ano, apli, emp, per, mensu, cif, ndir, list, ingre, error, bloqueo, csv, c2221, c2321, c51);
