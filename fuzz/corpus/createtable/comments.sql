CREATE TABLE c( -- the key
  id INTEGER, /* a, b */ name TEXT -- last
, note TEXT /* ) */
)