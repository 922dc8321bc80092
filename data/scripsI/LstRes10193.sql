-- Annual summary of model 193 (procedure SPLstRes10193 of the models' catalog): one
-- row per perceptor line (perceptor, key, subkey, type of perception and percentage)
-- of the stored returns.
-- Named parameters (the seven of the call, all text):
--   empini, empfin   the company range
--   clave            the key ("A" to "D"), a blank for every key
--   ejer, apli       the fiscal year and the application
--   regimen          the payroll regime (model 193 keeps none: not used)
--   usuario, admin   the user's code, and "1" when the user is the administrator: the
--                    companies the family's permissions bar to the user are left out
--   orden            "1" by NIF, "2" by name, within each company
-- Columns: emp, nifdec (the declarant), nif, nombre, clave, subclave, importe (the
-- perception), base (of the withholding), porcentaje, retencion, reduccion (the
-- amounts except the percentage are totalled), tipo (of perception), ejedev (year accrued, as text).
WITH r AS (
  SELECT m.emp, m.cif AS nifdec, m.b193_nif AS nif,
         TRIM(COALESCE(m.b193_ape1, '') || CASE WHEN COALESCE(m.b193_ape2, '') <> '' THEN ' ' || m.b193_ape2 ELSE '' END
              || CASE WHEN COALESCE(m.b193_nom, '') <> '' THEN ' ' || m.b193_nom ELSE '' END) AS nombre,
         m.b193_cla AS clave, m.b193_scla AS subclave,
         COALESCE(m.b193_imp, 0) AS importe, COALESCE(m.b193_base, 0) AS base, COALESCE(m.b193_por, 0) AS porcentaje,
         COALESCE(m.b193_ret, 0) AS retencion, COALESCE(m.b193_red, 0) AS reduccion,
         m.b193_tip AS tipo, CASE WHEN COALESCE(m.b193_eje, 0) = 0 THEN '' ELSE CAST(m.b193_eje AS VARCHAR(4)) END AS ejedev, m.b193_cod AS cod
  FROM mod193 m
  WHERE m.emp BETWEEN CAST(:empini AS INTEGER) AND CAST(:empfin AS INTEGER)
    AND (CAST(:admin AS INTEGER) = 1 OR CAST(m.emp AS INTEGER) NOT IN (
      SELECT CAST(p.emp AS INTEGER) FROM qvinto.permisos p
      WHERE p.usu = CAST(:usuario AS VARCHAR(3)) AND p.apli = CAST(:apli AS VARCHAR(1)) AND p.emp IS NOT NULL
        AND ((CAST(:apli AS VARCHAR(1)) = 'N' AND p.regimen = CAST(:regimen AS VARCHAR(1)))
             OR (CAST(:apli AS VARCHAR(1)) <> 'N' AND p.deneg = 1))))
    AND m.ano = CAST(:ejer AS INTEGER) AND m.apli = CAST(:apli AS VARCHAR(1))
    AND m.b193_cod <> 999999
    AND (TRIM(CAST(:clave AS VARCHAR(1))) = '' OR m.b193_cla = TRIM(CAST(:clave AS VARCHAR(1))))
)
SELECT emp, nifdec, nif, nombre, clave, subclave, importe, base, porcentaje, retencion, reduccion, tipo, ejedev
FROM r
ORDER BY emp, CASE WHEN CAST(:orden AS VARCHAR(1)) = '2' THEN nombre ELSE nif END, nif, clave, subclave, cod
