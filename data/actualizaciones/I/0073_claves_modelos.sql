-- One row per return (or return line) in every model table: two workstations that
-- generate the same company at once cannot both store it. A text key column left
-- empty counts as blank, so a missing regime or period kind does not escape the key.
-- Rows that already break a key are kept: the update runner leaves that key out and
-- names the repeated returns.
CREATE UNIQUE INDEX IF NOT EXISTS mod111_unica ON mod111 (ano, apli, emp, (COALESCE(reg, '')), per, (COALESCE(mensu, '')));
CREATE UNIQUE INDEX IF NOT EXISTS mod111pv_unica ON mod111pv (ano, apli, emp, (COALESCE(reg, '')), per, (COALESCE(mensu, '')));
CREATE UNIQUE INDEX IF NOT EXISTS mod115_unica ON mod115 (ano, apli, emp, per, (COALESCE(mensu, '')));
CREATE UNIQUE INDEX IF NOT EXISTS mod123_unica ON mod123 (ano, apli, emp, per, (COALESCE(mensu, '')));
CREATE UNIQUE INDEX IF NOT EXISTS mod130_unica ON mod130 (ano, apli, emp, per, (COALESCE(mensu, '')), (COALESCE(dni, '')), (COALESCE(ndni, 0)));
CREATE UNIQUE INDEX IF NOT EXISTS mod131_unica ON mod131 (ano, apli, emp, per, (COALESCE(mensu, '')), (COALESCE(dni, '')), (COALESCE(ndni, 0)));
CREATE UNIQUE INDEX IF NOT EXISTS mod202_unica ON mod202 (ano, apli, emp, per);
CREATE UNIQUE INDEX IF NOT EXISTS mod340_unica ON mod340 (ano, apli, emp, per, (COALESCE(mensu, '')));
CREATE UNIQUE INDEX IF NOT EXISTS mod184_unica ON mod184 (ano, apli, emp, (COALESCE(reg, '')));
CREATE UNIQUE INDEX IF NOT EXISTS mod190_unica ON mod190 (ano, apli, emp, (COALESCE(reg, '')), (COALESCE(matri, '')), b190_cod, (COALESCE(cif, '')), (COALESCE(b190_cla, '')));
CREATE UNIQUE INDEX IF NOT EXISTS mod180_unica ON mod180 (ano, apli, emp, b180_cod, (COALESCE(cif, '')), (COALESCE(b180_cla, '')));
CREATE UNIQUE INDEX IF NOT EXISTS mod193_unica ON mod193 (ano, apli, emp, b193_cod, (COALESCE(cif, '')), (COALESCE(b193_cla, '')));
CREATE UNIQUE INDEX IF NOT EXISTS mod347_unica ON mod347 (ano, apli, emp, b347_cod, (COALESCE(cif, '')), (COALESCE(b347_cla, '')));
CREATE UNIQUE INDEX IF NOT EXISTS mod347arr_unica ON mod347arr (ano, apli, emp, b347_cod, (COALESCE(b347_cla, '')), b347arr_cod);
